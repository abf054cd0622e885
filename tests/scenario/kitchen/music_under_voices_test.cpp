// The kitchen's music as a child hears it while the guide speaks: lowered under the voice
// with a short fade, on top of the grown-up's music volume, and back once the voice ends.
#include <functional>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/sound_volumes.hpp"
#include "game/sound/voice_turn.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoSoundManager;
using Lumora::Util::SoundKind;

class MusicUnderVoicesTest : public testing_support::GameTest {
 protected:
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += engine::HeadlessGame::kFrameSeconds) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  // How loud the mixer was handed the music in the last frame; -1 when it was not.
  static float MusicHeard() {
    const auto& pool = LumoSoundManager::Instance()->bgmPool();
    const engine::AudioSource* music = pool.empty() ? nullptr : pool.front().get();
    if (!music) return -1;
    for (const engine::Voice& mixed : engine::AudioSystem::Current()->mixed())
      if (mixed.clip && mixed.clip == music->clip()) return mixed.volume;
    return -1;
  }
  static bool VoiceMixed() {
    for (const engine::Voice& mixed : engine::AudioSystem::Current()->mixed())
      if (mixed.clip && Lumora::Util::IsVoiceClipPath(mixed.clip->path)) return true;
    return false;
  }
};

TEST_F(MusicUnderVoicesTest, TheGuidesLineLowersTheMusicWithAFadeAndItComesBackAfter) {
  const struct {
    float music;  // the grown-up's volumes
    float voice;
    float lowered;  // the music heard under the line
  } cases[] = {
      {1.0f, 1.0f, 0.3162f},
      {0.5f, 1.0f, 0.1581f},
      // A line nobody hears (voices turned off) leaves the music as it is.
      {1.0f, 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("music " + std::to_string(c.music) + ", voices " + std::to_string(c.voice));
    auto* sound = LumoSoundManager::Instance();
    sound->SetVolumeOf(SoundKind::Music, c.music);
    sound->SetVolumeOf(SoundKind::Voice, c.voice);
    ASSERT_TRUE(StepUntil([] { return !Lumora::Util::AVoiceIsSpeaking(); }, 10));
    LoadScene("PizzaScene");
    ASSERT_TRUE(StepUntil([] { return VoiceMixed() && MusicHeard() >= 0; }, 5))
        << "the guide did not speak over the music";
    // The first frame of the line: the fade has begun, no jump.
    EXPECT_GT(MusicHeard(), 0.85f * c.music);
    if (c.voice > 0) {
      EXPECT_LT(MusicHeard(), c.music);
    }

    StepSeconds(0.22);
    ASSERT_TRUE(VoiceMixed()) << "the line is shorter than the fade";
    EXPECT_NEAR(MusicHeard(), c.lowered, 0.002f);

    ASSERT_TRUE(StepUntil([] { return !VoiceMixed(); }, 10)) << "the guide never stopped";
    EXPECT_NEAR(MusicHeard(), c.lowered, 0.05f) << "the music jumped back at once";
    StepSeconds(0.25);
    ASSERT_FALSE(VoiceMixed());
    if (c.voice > 0) {
      EXPECT_GT(MusicHeard(), 1.3f * c.lowered);
      EXPECT_LT(MusicHeard(), 0.9f * c.music);
    }
    StepSeconds(0.3);
    ASSERT_FALSE(VoiceMixed());
    EXPECT_NEAR(MusicHeard(), c.music, 1e-4) << "the music did not come back in full";
  }
}

}  // namespace
