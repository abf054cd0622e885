// Every scene of the game builds headlessly and runs without a problem logged.
#include "engine/core/scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class SceneContentTest : public testing_support::GameTest {};

TEST_F(SceneContentTest, EveryRegisteredSceneRunsCleanly) {
  const auto names = engine::SceneManager::RegisteredNames();
  for (const char* required : {"LaunchScene", "TitleScene", "MainScene", "PizzaScene", "GameScene",
                               "Menu", "Level Select", "Game", "Level End", "Gallery"})
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  for (const auto& name : names) {
    LoadScene(name);
    Step(300);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), name);
    for (const auto& line : ProblemsLogged()) ADD_FAILURE() << name << ": " << line.text;
  }
}

}  // namespace
