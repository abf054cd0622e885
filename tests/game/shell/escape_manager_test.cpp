// The back-key watcher: one per process whoever places it, and its every-second-frame look
// at the key.
#include "game/shell/escape_manager.hpp"

#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class EscapeManagerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
    Step();
  }
  // Problems the menu or the watcher could have caused; the event log's posts fail in
  // these tests, which run without a content server, and are its own concern.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    for (const auto& line : ProblemsLogged())
      if (line.text.rfind("HTTP ", 0) != 0) out.push_back(line.text);
    return out;
  }
  std::size_t WatcherCount() { return game().world().FindComponents<EscapeManager>(true).size(); }
  // What a scene that carries a watcher of its own does.
  engine::GameObject* PlaceWatcher(const std::string& objectName) {
    engine::GameObject* object = engine::GameObject::Create(objectName);
    object->AddComponent<EscapeManager>();
    return object;
  }
};

TEST_F(EscapeManagerTest, OneWatcherLivesThroughEverySceneLoad) {
  ASSERT_EQ(EscapeManager::Existing(), nullptr);
  EscapeManager* first = EscapeManager::Instance();
  EXPECT_EQ(EscapeManager::Instance(), first);
  EXPECT_EQ(first->gameObject().name(), "EscapeManager");
  for (const char* scene : {"MainScene", "PizzaScene", "GameScene", "MainScene"}) {
    SCOPED_TRACE(scene);
    LoadScene(scene);
    Step(2);
    EXPECT_EQ(EscapeManager::Instance(), first);
    EXPECT_EQ(WatcherCount(), 1u);
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(EscapeManagerTest, TheFirstWatcherWinsAndLaterCopiesRemoveThemselves) {
  for (const bool placedFirst : {true, false}) {
    SCOPED_TRACE(placedFirst ? "placed by a scene first" : "made by Instance first");
    Restart();
    LoadScene("PizzaScene");
    Step();
    engine::GameObject* placed = nullptr;
    if (placedFirst) placed = PlaceWatcher("placedWatcher");
    EscapeManager* winner = EscapeManager::Instance();
    if (!placedFirst) placed = PlaceWatcher("placedWatcher");
    const engine::Ref<engine::GameObject> placedRef(placed);
    Step();
    EXPECT_EQ(static_cast<bool>(placedRef), placedFirst);
    EXPECT_EQ(winner->gameObject().name(), placedFirst ? "placedWatcher" : "EscapeManager");

    LoadScene("MainScene");  // whose builder asks for the watcher too
    Step(2);
    EXPECT_EQ(EscapeManager::Instance(), winner);
    EXPECT_EQ(WatcherCount(), 1u);

    // One watcher, so one press gives one toast.
    game().KeyDown(engine::Key::Escape);
    Step();
    game().KeyUp(engine::Key::Escape);
    Step(2);
    ASSERT_TRUE(winner->isInExitWindow());
    StepSeconds(6);
    EXPECT_EQ(Lumora::Util::LumoNativePopupController::ToastsShown().size(), 1u);
  }
}

TEST_F(EscapeManagerTest, AReleaseBetweenTwoLooksCountsAtTheNextLook) {
  // Made between frames, it looks at the key in the first frame after, then every second.
  EscapeManager* watcher = EscapeManager::Instance();
  game().KeyDown(engine::Key::Escape);
  Step();  // frame 1: looked at, the key only went down
  game().KeyUp(engine::Key::Escape);
  Step();  // frame 2: released, not looked at
  EXPECT_FALSE(watcher->isReturningToMenu()) << "the cadence is every second frame";
  Step();  // frame 3: looked at, and the release of frame 2 counts
  EXPECT_TRUE(watcher->isReturningToMenu());
  StepSeconds(1.5);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
}

}  // namespace
