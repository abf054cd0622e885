// Every scene of the game builds headlessly and runs without a problem logged, with the
// development content server to talk to as on a player's device.
#include "engine/core/scene_manager.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

class SceneContentTest : public testing_support::GameTest {
 protected:
  SceneContentTest() : server(testing_support::StartContentServer()) {
    options.extra = {"--content-server", server->Url("")};
  }
  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_F(SceneContentTest, EveryRegisteredSceneRunsCleanly) {
  const auto names = engine::SceneManager::RegisteredNames();
  for (const char* required : {"LaunchScene", "TitleScene", "MainScene", "PizzaScene", "GameScene",
                               "Menu", "Level Select", "Game", "Level End", "Gallery"})
    EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;
  for (const auto& name : names) {
    LoadScene(name);
    // The start-up scenes move on by themselves; each must at least have begun.
    EXPECT_EQ(engine::SceneManager::activeSceneName(), name);
    Step(300);
    for (const auto& line : ProblemsLogged()) ADD_FAILURE() << name << ": " << line.text;
  }
}

}  // namespace
