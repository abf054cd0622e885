// The play-time break in the slicing puzzle: it waits while a level is played and comes
// at the level's end, once the level's stars are kept, its lullaby in place of the
// puzzle's music.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/time.hpp"
#include "game/parents/break_canvas.hpp"
#include "game/parents/play_limit.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

class LevelEndBreakTest : public slice_tests::SliceTest {
 protected:
  static bool Mixed(const std::string& clip) {
    for (const engine::Voice& voice : engine::AudioSystem::Current()->mixed())
      if (voice.clip && voice.clip->path == clip) return true;
    return false;
  }
};

TEST_F(LevelEndBreakTest, PastTheLimitTheBreakComesAtTheLevelsEndWithItsStarsKept) {
  engine::Prefs::SetInt(PlayLimit::kLimitKey, 15);
  engine::Prefs::SetString(PlayLimit::kDayKey, PlayLimit::Today());
  engine::Prefs::SetFloat(PlayLimit::kPlayedKey, 16 * 60);
  Restart();
  StoreLevels(0);
  LoadScene("Menu");  // the puzzle's own menu starts its music
  Step(2);
  StartLevel(1);
  EXPECT_TRUE(Mixed(slice_tests::kMusic)) << "the puzzle's music was not playing";
  for (int pizza = 0; pizza < Game::kPizzas; ++pizza) {
    EXPECT_EQ(BreakCanvas::Existing(), nullptr) << "the break came before pizza " << pizza;
    CutDesigned();
    StepSeconds(1.7);
  }
  Step(2);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "Level End");
  ASSERT_NE(BreakCanvas::Existing(), nullptr) << "no break at the level's end";
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  EXPECT_EQ(Stored("level_1"), 3) << "the level's stars were not kept";
  EXPECT_EQ(Stored("level_2"), 0) << "the next level was not opened";
  // The lullaby in place of the puzzle's music, not over it.
  Step();
  EXPECT_TRUE(Mixed(BreakCanvas::kMusicPath));
  EXPECT_FALSE(Mixed(slice_tests::kMusic));
}

}  // namespace
