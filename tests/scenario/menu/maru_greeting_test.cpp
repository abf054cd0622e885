// Maru's hello on the main menu, as a family meets it after a real start-up against the
// content server: the server's event popup comes first and he waits until it is answered,
// he says hello once a visit, again on the next one, and never over a dialog or the break.
// Between his lines he bobs and blinks.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/scene_manager.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/ui/back_handler.hpp"
#include "game/menu/main_scene.hpp"
#include "game/menu/maru_idle.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using Lumora::Util::LumoApplication;
using Lumora::Util::LumoNativePopupController;
using Lumora::Util::StoppingPoint;
using Lumora::Util::Patcher::LumoPatcherModule;

constexpr const char* kHello = "Sounds/main/res-en/hello";

class MaruGreetingTest : public testing_support::GameTest {
 protected:
  MaruGreetingTest() : server(testing_support::StartContentServer()) {
    options.extra = {"--content-server", server->Url("")};
    options.country = "US";
    options.language = "en";
  }
  void SetUp() override {
    GameTest::SetUp();
    // Long after the first launch, so that the server's events may be offered.
    engine::Prefs::SetInt(LumoApplication::kFirstOpenKey, 1);
    engine::Prefs::SetString(LumoApplication::kFirstOpenTimeKey, "20200101000000");
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(LanguageId::English);
  }

  // Steps the game (its requests take real time) until `done`; false past the limit.
  template <typename Done>
  bool RunUntil(Done done, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      Step();
    }
    return true;
  }
  int Hellos(std::size_t since = 0) {
    int n = 0;
    for (const auto& clip : ClipsSince(since)) n += clip == kHello;
    return n;
  }
  bool EventPopupShown() {
    engine::GameObject* popup = Find("PopupCanvas");
    return popup && popup->activeInHierarchy() && Find("close", "PopupCanvas");
  }
  // From the title to the menu, with the start-up patch against the server.
  void StartUp() {
    LoadScene("TitleScene");
    Step();
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::activeSceneName() == "MainScene"; }));
    ASSERT_TRUE(LumoPatcherModule::IsPatchDone());
  }
  // The child sends the popup away; the answer leaves the menu where it is.
  void ClosePopup() {
    TapObject("close", "PopupCanvas");
    ASSERT_TRUE(RunUntil([&] { return !EventPopupShown(); }));
  }

  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_F(MaruGreetingTest, HelloOnceAVisitAfterTheEventPopupIsAnswered) {
  StartUp();
  // The server's picture is fetched and shown; Maru keeps quiet the whole while.
  ASSERT_TRUE(RunUntil([&] { return EventPopupShown() || Hellos() > 0; }));
  ASSERT_TRUE(EventPopupShown()) << "Maru spoke before the event popup was shown";
  StepSeconds(3);
  EXPECT_EQ(Hellos(), 0) << "Maru spoke over the event popup";
  std::size_t before = ClipCount();
  ClosePopup();
  Step(2);
  EXPECT_EQ(Hellos(before), 1);
  const double length = MainScene::Current()->greetingClip->length;
  ASSERT_GT(length, 0.5);
  // A tap while he says hello does not start his other line over it.
  TapObject("characterBtn");
  StepSeconds(length + 6);
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{kHello});
  EXPECT_TRUE(MainScene::Current()->greeted());

  // He keeps his own line for taps.
  before = ClipCount();
  TapObject("characterBtn");
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{"Sounds/main/res-en/delicious"});

  // The next visit: hello again, once, after the popup if the server offers it again.
  StepSeconds(3);
  TapObject("pizzaBtn");
  Step();
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "PizzaScene");
  TapObject("homeBtn");
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::activeSceneName() == "MainScene"; }));
  before = ClipCount();
  ASSERT_TRUE(RunUntil([&] { return EventPopupShown() || Hellos(before) > 0; }));
  if (EventPopupShown()) {
    StepSeconds(1);
    EXPECT_EQ(Hellos(before), 0);
    ClosePopup();
  }
  StepSeconds(length + 5);
  EXPECT_EQ(Hellos(before), 1);
}

TEST_F(MaruGreetingTest, WaitsWhileADialogOrTheBreakIsShown) {
  StartUp();
  ASSERT_TRUE(RunUntil([&] { return EventPopupShown(); }));
  ClosePopup();
  StepSeconds(5);
  ASSERT_EQ(Hellos(), 1);

  struct Case {
    const char* name;
    std::function<void()> cover;
    std::function<void()> uncover;
  };
  const Case cases[] = {
      {"dialog",
       [] {
         LumoNativePopupController::ShowPopupCustom(
             "Pizza party", "New toppings are here!", "OK", "Later", [] {}, [] {});
       },
       [this] { TapObject("DialogCancelButton"); }},
      {"break", [] { StoppingPoint::Hold(); }, [] { StoppingPoint::Release(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadScene("PizzaScene");
    Step();
    c.cover();
    const std::size_t before = ClipCount();
    LoadScene("MainScene");
    if (EventPopupShown() || RunUntil([&] { return EventPopupShown(); }, std::chrono::seconds(2)))
      ClosePopup();
    StepSeconds(4);
    EXPECT_EQ(Hellos(before), 0) << "Maru spoke over the " << c.name;
    c.uncover();
    StepSeconds(0.2);
    EXPECT_EQ(Hellos(before), 1);
    EXPECT_EQ(engine::BackHandler::Standing(), 0u);
  }
}

TEST_F(MaruGreetingTest, MaruBobsAndBlinksOnTheMenu) {
  LoadScene("MainScene");
  Step();
  engine::GameObject* maru = Find("characterBtn");
  auto* idle = maru->GetComponent<MaruIdle>();
  auto* picture = maru->GetComponent<engine::Image>();
  ASSERT_NE(idle, nullptr);
  const std::string open = picture->sprite->path;
  float highest = 0, lowest = MaruIdle::kHopPixels;
  int blinks = 0;
  bool wasShut = false;
  bool shotBlink = false;
  for (double t = 0; t < 3 * MaruIdle::kBlinkEvery + MaruIdle::kFirstBlinkAt - 0.5; t += 1.0 / 60) {
    Step();
    highest = std::max(highest, idle->hop());
    lowest = std::min(lowest, idle->hop());
    const bool shut = picture->sprite->path == "images/main/character_blink";
    EXPECT_EQ(shut, idle->eyesShut());
    if (!shut) {
      EXPECT_EQ(picture->sprite->path, open);
    }
    blinks += shut && !wasShut;
    if (shut && !shotBlink) {
      shotBlink = true;
      testing_support::Shoot("MainScene-maru-blinking");
    }
    wasShut = shut;
  }
  EXPECT_TRUE(shotBlink);
  StepSeconds(MaruIdle::kHopSeconds / 4);  // on his way up
  testing_support::Shoot("MainScene-maru-idle");
  EXPECT_NEAR(highest, MaruIdle::kHopPixels, 0.5f);
  EXPECT_LT(lowest, 0.5f);
  EXPECT_EQ(blinks, 4) << "three blinks, the third of them double";
  // Taps still reach him wherever he is in his bob.
  const std::size_t before = ClipCount();
  TapObject("characterBtn");
  EXPECT_EQ(ClipsSince(before).size(), 1u);
}

}  // namespace
