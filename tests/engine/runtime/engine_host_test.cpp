// One process, several hosts one after another (as a test program or a tool runs them): each
// host's run starts from what a fresh process has, whatever the host before it was told or
// did, and a host's own set-up reaches its run.
#include "engine/runtime/engine_host.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/headless/headless_game.hpp"
#include "engine/calendar/date_time.hpp"
#include "engine/core/application.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/inspect.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/startup.hpp"
#include "engine/core/world.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "tests/support/engine/temp_folder.hpp"

namespace {

using engine::Platform;
using engine::Screen;

engine::HostOptions OptionsIn(const testing_support::TempFolder& data) {
  engine::HostOptions host;
  host.launch.headless = true;
  host.launch.dataDir = data.path();
  return host;
}

// What a run shows of the device and of what earlier code registered or changed.
struct RunFacts {
  engine::SystemLanguage language;
  std::string country;
  int width, height;
  engine::Rect safeArea;
  std::string deviceModel;
  std::size_t urlsOpened;
  std::int64_t clockShift;
  bool quitRequested;
  bool focused;
  bool sceneKnown, prefabKnown, valueKnown;
  engine::Vec2 gravity;
  engine::Vec3 light;

  static RunFacts Read() {
    bool valueKnown = false;
    for (const auto& [name, value] : engine::Inspector::ReadAll())
      if (name == "KoreanRunValue") valueKnown = true;
    return {Platform::systemLanguage(),
            Platform::countryCode(),
            Screen::width(),
            Screen::height(),
            Screen::safeArea(),
            Platform::deviceModel(),
            Platform::openedUrls().size(),
            engine::DateTime::ClockShiftSeconds(),
            engine::Application::isQuitRequested(),
            engine::Application::isFocused(),
            engine::SceneManager::Exists("KoreanRunScene"),
            engine::Prefabs::Exists("KoreanRun/Card"),
            valueKnown,
            engine::Physics2D::gravity(),
            engine::MeshRenderer::lightDirection()};
  }
};

TEST(EngineHostTest, AKoreanDevicesHostLeavesNothingToTheDefaultHostAfterIt) {
  testing_support::TempFolder data;
  {
    engine::HostOptions korean = OptionsIn(data);
    korean.launch.language = "ko";
    korean.launch.country = "KR";
    korean.launch.screenWidth = 2340;
    korean.launch.screenHeight = 1080;
    korean.deviceModel = "ko_phone";
    engine::HeadlessGame game(std::move(korean));
    ASSERT_EQ(Platform::systemLanguage(), engine::SystemLanguage::Korean);
    ASSERT_EQ(Platform::countryCode(), "KR");
    // What a run does to its device and registries besides its options.
    Screen::SetSafeArea({80, 0, 2180, 1080});
    Platform::OpenURL("https://example.com/ko/privacy");
    engine::DateTime::SetClockShiftSeconds(86400);
    engine::SceneManager::Register("KoreanRunScene", [] {});
    engine::Prefabs::Register("KoreanRun/Card", [](engine::GameObject&) {});
    engine::Inspector::Register("KoreanRunValue", [] { return engine::InspectValue(true); });
    engine::Physics2D::SetGravity({0, -1});
    engine::MeshRenderer::SetLightDirection({0, 0, 1});
    engine::Application::Quit();
    game.Focus(false);
    game.Step();
    ASSERT_FALSE(engine::Application::isFocused());
  }

  engine::HeadlessGame plain(OptionsIn(data));
  const RunFacts facts = RunFacts::Read();
  EXPECT_EQ(facts.language, Platform::kDefaultLanguage);
  EXPECT_EQ(facts.country, Platform::kDefaultCountry);
  EXPECT_EQ(facts.width, Screen::kDefaultWidth);
  EXPECT_EQ(facts.height, Screen::kDefaultHeight);
  EXPECT_EQ(facts.safeArea.x, 0);
  EXPECT_EQ(facts.safeArea.width, static_cast<float>(Screen::kDefaultWidth));
  EXPECT_EQ(facts.deviceModel, "headless");
  EXPECT_EQ(facts.urlsOpened, 0u);
  EXPECT_EQ(facts.clockShift, 0);
  EXPECT_FALSE(facts.quitRequested);
  EXPECT_TRUE(facts.focused);
  EXPECT_FALSE(facts.sceneKnown);
  EXPECT_FALSE(facts.prefabKnown);
  EXPECT_FALSE(facts.valueKnown);
  EXPECT_EQ(facts.gravity, engine::Physics2D::kDefaultGravity);
  EXPECT_EQ(facts.light.z, engine::MeshRenderer::kDefaultLightDirection.z);
}

// The preparation runs inside the host's run, after its facts and store are set and before
// its start-up hooks; what was registered before the host was made is not in its run, and
// is there again once the host has ended.
TEST(EngineHostTest, APreparedRunHasItsOwnScenesAndHooksAndTheRunOutsideKeepsItsOwn) {
  testing_support::TempFolder data;
  engine::SceneManager::Register("OutsideScene", [] {});
  std::vector<std::string> journal;
  engine::HostOptions host = OptionsIn(data);
  host.launch.language = "pt";
  host.prepareRun = [&journal] {
    journal.push_back("prepared in " +
                      std::string(engine::SystemLanguageName(Platform::systemLanguage())) +
                      (engine::Prefs::store() ? " with a store" : " without a store"));
    engine::SceneManager::Register("PreparedScene", [] { engine::GameObject::Create("Built"); });
    engine::Startup::AddHook([&journal] { journal.push_back("start-up hook"); });
  };
  {
    engine::HeadlessGame game(std::move(host));
    EXPECT_EQ(journal,
              (std::vector<std::string>{"prepared in Portuguese with a store", "start-up hook"}));
    EXPECT_FALSE(engine::SceneManager::Exists("OutsideScene"));
    game.LoadScene("PreparedScene");
    EXPECT_NE(game.world().FindByPath("Built", true), nullptr);
  }
  EXPECT_TRUE(engine::SceneManager::Exists("OutsideScene"));
  EXPECT_FALSE(engine::SceneManager::Exists("PreparedScene"));
  EXPECT_EQ(engine::Prefs::store(), nullptr);
}

// A host made while another lives nests its run in the other's: its systems are the ones in
// use until it ends, then the outer host's are again, and nothing is left pointing at the
// inner host's freed systems.
TEST(EngineHostTest, ANestedHostsSystemsAreInUseUntilItEndsThenTheOuterOnesAgain) {
  testing_support::TempFolder outerData, innerData;
  EXPECT_EQ(engine::World::Current(), nullptr);
  engine::HeadlessGame outer(OptionsIn(outerData));
  EXPECT_EQ(engine::World::Current(), &outer.world());
  {
    engine::HeadlessGame inner(OptionsIn(innerData));
    EXPECT_EQ(engine::World::Current(), &inner.world());
    EXPECT_EQ(engine::AudioSystem::Current(), &inner.audio());
    EXPECT_EQ(engine::InputSystem::Current(), &inner.input());
    EXPECT_EQ(engine::Prefs::store(), &inner.prefs());
  }
  EXPECT_EQ(engine::World::Current(), &outer.world());
  EXPECT_EQ(engine::AudioSystem::Current(), &outer.audio());
  EXPECT_EQ(engine::EventSystem::Current(), &outer.events());
  EXPECT_EQ(engine::HttpClient::Current(), &outer.http());
  EXPECT_EQ(engine::Prefs::store(), &outer.prefs());
  EXPECT_EQ(Platform::dataFolder(), outerData.path());
  outer.Step();  // the outer run's frame reaches only live systems
}

// Handles are the one thing shared by runs: one kept from an earlier run reads as none in a
// later run, even when the later run's objects take the same slots.
TEST(EngineHostTest, AHandleFromAnEarlierRunNamesNothingInALaterOne) {
  testing_support::TempFolder data;
  engine::Ref<engine::GameObject> kept;
  {
    engine::HeadlessGame first(OptionsIn(data));
    kept = engine::GameObject::Create("Kept");
    ASSERT_TRUE(kept);
  }
  engine::HeadlessGame second(OptionsIn(data));
  bool slotReused = false;
  for (int i = 0; i < 100000 && !slotReused; ++i)
    slotReused = engine::GameObject::Create("New")->objectId().index == kept.id().index;
  ASSERT_TRUE(slotReused) << "the later run should reuse the freed slot for this check";
  EXPECT_FALSE(kept);
  EXPECT_EQ(engine::Object::Resolve(kept.id()), nullptr);
}

}  // namespace
