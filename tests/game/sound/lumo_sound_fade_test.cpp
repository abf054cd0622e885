// The one-second cross-fade: the oldest track fades out and is removed while a clip named
// by path fades in, as music or as a one-off sound.
#include "tests/game/sound/sound_test_support.hpp"

namespace sound_testing {
namespace {

class SoundFadeTest : public SoundTest {};

TEST_F(SoundFadeTest, CrossFadeOverOneSecondOfFrameTime) {
  struct Case {
    int tracksBefore;
    bool isBGM;
  };
  // The cases with no track fade in alone, those with one replace it, and the one with two shows
  // that only the oldest track is faded out.
  const Case cases[] = {{0, true}, {0, false}, {1, true}, {1, false}, {2, true}};
  const auto theme = WriteClip("Sounds/bgm/theme_a", 5.0);
  const auto other = WriteClip("Sounds/bgm/theme_b", 5.0);
  WriteClip("Sounds/bgm/next", 3.0);
  constexpr double kFrame = 1.0 / 60.0;

  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tracksBefore << " tracks, isBGM " << c.isBGM);
    // Removes the tracks and pooled players of the case before, and the frame after it lets them
    // go.
    sound->StopAllSound();
    Step();
    if (c.tracksBefore >= 1) sound->PlayBGM(theme);
    if (c.tracksBefore >= 2) sound->PlayBGM(other);
    // The refs are taken before the fade, since the outgoing track leaves the music pool as soon
    // as it starts and the indices then shift.
    const engine::Ref<AudioSource> outgoing =
        c.tracksBefore > 0 ? Music(0) : static_cast<AudioSource*>(nullptr);
    const engine::Ref<AudioSource> staying =
        c.tracksBefore > 1 ? Music(1) : static_cast<AudioSource*>(nullptr);

    sound->PlayFadeIO("Sounds/bgm/next", c.isBGM);
    const auto& pool = c.isBGM ? sound->bgmPool() : sound->effectPool();
    ASSERT_FALSE(pool.empty());
    // The new player is last in its pool. A one-off sound is in the effect pool even while it
    // fades in, unlike one started by PlaySound, which is out of the pool while it plays.
    const engine::Ref<AudioSource> incoming = pool.back();
    EXPECT_EQ(incoming->clip()->name(), "next");
    EXPECT_EQ(incoming->loop, c.isBGM);
    EXPECT_TRUE(incoming->isPlaying());
    EXPECT_FLOAT_EQ(incoming->volume(), 0);
    EXPECT_EQ(Holds(sound->bgmPool(), incoming.get()), c.isBGM);
    EXPECT_EQ(Holds(sound->effectPool(), incoming.get()), !c.isBGM);
    if (outgoing) {
      EXPECT_FALSE(Holds(sound->bgmPool(), outgoing.get()));
    }

    Step(30);
    EXPECT_NEAR(incoming->volume(), 30 * kFrame, kFrame);
    if (outgoing) {
      EXPECT_NEAR(outgoing->volume(), 1 - 30 * kFrame, kFrame);
    }

    // Brackets the end of the fade: 57 frames are 0.95 seconds, when the old track still sounds,
    // and 63 are 1.05, when it must be gone.
    Step(27);
    if (outgoing) {
      EXPECT_TRUE(outgoing->isPlaying());
    }
    Step(6);
    EXPECT_FALSE(outgoing);
    EXPECT_NEAR(incoming->volume(), 1, 1.5 * kFrame);
    EXPECT_TRUE(incoming->isPlaying());
    if (staying) {
      EXPECT_TRUE(staying->isPlaying());
      EXPECT_FLOAT_EQ(staying->volume(), 1);
      // The name is that of the oldest track left. The new one was added behind theme_b, so it
      // names the music only when no other track stays.
      EXPECT_EQ(sound->GetNameBGM(), "theme_b");
    } else {
      EXPECT_EQ(sound->GetNameBGM(), c.isBGM ? "next" : "");
    }
  }
  EXPECT_TRUE(ProblemsLogged().empty());
}

}  // namespace
}  // namespace sound_testing
