// Looping music players: started side by side, the oldest one named, paused and resumed,
// and all of them stopped together.
#include "tests/game/sound/sound_test_support.hpp"

namespace sound_testing {
namespace {

class SoundMusicTest : public SoundTest {};

TEST_F(SoundMusicTest, TwoTracksPlayTogetherAndTheFirstNamesTheMusic) {
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_a", 1.0));
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_b", 1.0));
  ASSERT_EQ(sound->bgmPool().size(), 2u);
  StepSeconds(2.5);  // well past the clips' end: music loops
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_TRUE(Music(i)->isPlaying()) << i;
    EXPECT_TRUE(Music(i)->loop) << i;
    EXPECT_FALSE(Music(i)->playOnAwake) << i;
  }
  EXPECT_EQ(Music(0)->clip()->name(), "theme_a");
  EXPECT_EQ(sound->GetNameBGM(), "theme_a");
  EXPECT_TRUE(sound->effectPool().empty());
}

TEST_F(SoundMusicTest, PauseAndResumeTouchOnlyTheOldestTrack) {
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_a", 1.0));
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_b", 1.0));
  // Gives the track about 0.1 seconds of play, so that the pause happens away from the start.
  Step(6);
  sound->PauseBGM();
  EXPECT_TRUE(Music(0)->isPaused());
  EXPECT_TRUE(Music(1)->isPlaying());
  const double pausedAt = Music(0)->time();
  Step(6);
  EXPECT_DOUBLE_EQ(Music(0)->time(), pausedAt);

  sound->ResumeBGM();
  Step(6);
  EXPECT_TRUE(Music(0)->isPlaying());
  // Only about 0.2 seconds of the 1.0 second clip have been played, so the loop cannot have
  // wrapped and a later time means that it went on from the pause.
  EXPECT_GT(Music(0)->time(), pausedAt);
}

// The calls must not make a player either, which is why the manager's object is checked for
// players as well as the pool.
TEST_F(SoundMusicTest, WithoutMusicTheMusicCallsDoNothing) {
  sound->StopBGM();
  sound->PauseBGM();
  sound->ResumeBGM();
  Step();
  EXPECT_EQ(sound->GetNameBGM(), "");
  EXPECT_TRUE(sound->bgmPool().empty());
  EXPECT_TRUE(Players().empty());
  EXPECT_TRUE(ProblemsLogged().empty());
}

// The track takes its place in the pool even without a clip, so asking for the name has to cope
// with a track that has none.
TEST_F(SoundMusicTest, MusicWithoutAClipHasNoName) {
  sound->PlayBGM(LumoSoundManager::Clip{});
  ASSERT_EQ(sound->bgmPool().size(), 1u);
  EXPECT_FALSE(Music(0)->isPlaying());
  EXPECT_EQ(sound->GetNameBGM(), "");
}

TEST_F(SoundMusicTest, StopBGMRemovesEveryTrackAndLeavesEffects) {
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_a", 1.0));
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_b", 1.0));
  // Held by a Ref because StopBGM empties the pool. The track is silent and without its clip at
  // once, but the player itself is only expected to be gone after the next frame.
  const engine::Ref<AudioSource> first = Music(0);
  sound->PlaySound(WriteClip("Sounds/test/chime", 0.5), 1);
  sound->StopBGM();
  EXPECT_TRUE(sound->bgmPool().empty());
  EXPECT_FALSE(first->isPlaying());
  EXPECT_EQ(first->clip(), nullptr);
  Step();
  EXPECT_FALSE(first);
  // The one player left is the chime's.
  EXPECT_EQ(Players().size(), 1u);
  EXPECT_EQ(PlayingEffects().size(), 1u);
  EXPECT_EQ(sound->GetNameBGM(), "");
}

TEST_F(SoundMusicTest, StopAllSoundSparesOnlyEffectsThatArePlaying) {
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_a", 1.0));
  sound->PlaySound(WriteClip("Sounds/test/pop", 0.1), 1);
  // Ends the first pop, so that the chime reuses its player and the second pop needs a new one.
  // After the next wait one player is sounding and one is idle.
  StepSeconds(0.2);
  ASSERT_EQ(sound->effectPool().size(), 1u);
  sound->PlaySound(WriteClip("Sounds/test/chime", 0.5), 1);  // on the idle player
  sound->PlaySound(WriteClip("Sounds/test/pop", 0.1), 1);
  StepSeconds(0.2);
  ASSERT_EQ(sound->effectPool().size(), 1u);
  const engine::Ref<AudioSource> playing = PlayingEffects().at(0);

  // Empties the effect pool, which removes the idle player. The chime's player is not in the pool
  // while it sounds, and so it survives.
  sound->StopAllSound();
  EXPECT_TRUE(sound->bgmPool().empty());
  EXPECT_TRUE(sound->effectPool().empty());
  Step();
  ASSERT_EQ(Players().size(), 1u);
  EXPECT_EQ(Players().front(), playing.get());
  EXPECT_TRUE(playing->isPlaying());

  // The chime has already played for about 0.2 seconds, so this passes its end at 0.5. Its player
  // must still find its way into the pool that was emptied meanwhile.
  StepSeconds(0.5);
  EXPECT_TRUE(Holds(sound->effectPool(), playing.get()));
}

TEST_F(SoundMusicTest, MusicPlaysOnAcrossASceneLoad) {
  sound->PlayBGM(WriteClip("Sounds/bgm/theme_a", 1.0));
  const engine::Ref<AudioSource> track = Music(0);
  Step(30);
  // A scene that plays no music of its own.
  LoadScene(testing_support::kEmptyScene);
  StepSeconds(1.0);
  EXPECT_EQ(LumoSoundManager::Instance(), sound);
  ASSERT_TRUE(track);
  EXPECT_TRUE(track->isPlaying());
  EXPECT_EQ(sound->GetNameBGM(), "theme_a");
  // One sound in all: the track was neither lost nor started a second time by the load.
  EXPECT_EQ(game().audio().Playing().size(), 1u);
}

}  // namespace
}  // namespace sound_testing
