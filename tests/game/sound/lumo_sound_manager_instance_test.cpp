// The sound manager is made once, on its own object that scene loads leave alone.
#include "engine/core/application.hpp"
#include "engine/core/world.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoSoundManager;

// Loads the title and then the game scene, and checks that one manager, on one persistent object,
// serves both and that the title scene brings its own frame pacing.
class SoundManagerInstanceTest : public testing_support::GameTest {};

TEST_F(SoundManagerInstanceTest, OneManagerAcrossSceneLoads) {
  // Both values differ from the 0 and 60 expected below, so those checks cannot pass on settings
  // left as they were.
  engine::Application::SetVSyncCount(1);
  engine::Application::SetTargetFrameRate(30);
  LoadScene("TitleScene");
  Step();
  LumoSoundManager* first = LumoSoundManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(engine::Application::vSyncCount(), 0);
  EXPECT_EQ(engine::Application::targetFrameRate(), 60);

  LoadScene("GameScene");
  Step();
  LumoSoundManager* second = LumoSoundManager::Instance();
  EXPECT_EQ(first, second);

  // Counting objects by name finds a duplicate that Instance(), which answers a single pointer,
  // would not reveal.
  int named = 0;
  engine::World::Require().ForEachObject([&](engine::GameObject& o) {
    if (o.name() == "Lumora.Util.LumoSoundManager") ++named;
  });
  EXPECT_EQ(named, 1);
  EXPECT_TRUE(second->gameObject().isPersistent());
  EXPECT_EQ(LumoSoundManager::soundObj().get(), &second->gameObject());
  EXPECT_EQ(engine::World::Require().FindComponents<LumoSoundManager>().size(), 1u);
}

}  // namespace
