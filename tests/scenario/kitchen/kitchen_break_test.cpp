// The play-time break as it meets a child in the kitchen: the step just finished stays on
// screen under the break and moves on only when a grown-up ends it, and the break's own
// line is the only voice heard meanwhile, the guide's line that was speaking included.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/kitchen/kitchen_guide.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/parents/play_limit.hpp"
#include "game/sound/sound_volumes.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"

namespace {

constexpr const char* kMixLine = "Sounds/game/guide/res-en/guide_mix";
constexpr const char* kDoughLine = "Sounds/game/guide/res-en/guide_dough";
constexpr const char* kBreakLine = "Sounds/parents/res-en/break_rest";

class KitchenBreakTest : public testing_support::ParentsTest {
 protected:
  // The voices the mixer was handed in the last frame.
  static std::vector<std::string> VoicesMixed() {
    std::vector<std::string> voices;
    for (const engine::Voice& voice : engine::AudioSystem::Current()->mixed())
      if (voice.clip && Lumora::Util::IsVoiceClipPath(voice.clip->path))
        voices.push_back(voice.clip->path);
    return voices;
  }
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += engine::HeadlessGame::kFrameSeconds) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  bool StepShown(StepType step) {
    return PizzaSceneManager::Instance()->stepObjects[static_cast<std::size_t>(step)]->activeSelf();
  }
};

TEST_F(KitchenBreakTest, TheFinishedStepWaitsForTheBreakAndOnlyTheBreakSpeaks) {
  Lumora::Util::LumoLanguageManager::SetContentsLanguage(LanguageId::English);
  engine::Prefs::SetInt(PlayLimit::kLimitKey, 15);
  engine::Prefs::SetString(PlayLimit::kDayKey, PlayLimit::Today());
  engine::Prefs::SetFloat(PlayLimit::kPlayedKey, 16 * 60);
  Restart();
  LoadScene("PizzaScene");
  // The mix step's line is still speaking when the child finishes the step.
  ASSERT_TRUE(StepUntil(
      [] {
        const auto voices = VoicesMixed();
        return voices.size() == 1 && voices[0] == kMixLine;
      },
      3));
  const std::size_t clipsBefore = ClipCount();
  PizzaSceneManager::Instance()->DoNextStep();
  ASSERT_NE(BreakCanvas::Existing(), nullptr);

  bool breakHeard = false;
  for (int frame = 0; frame < 180; ++frame) {
    Step();
    const auto voices = VoicesMixed();
    ASSERT_LE(voices.size(), 1u) << "two voices at once in frame " << frame << ": " << voices[0]
                                 << " and " << voices[1];
    if (!voices.empty()) {
      EXPECT_EQ(voices[0], kBreakLine) << "frame " << frame;
      breakHeard = true;
    }
  }
  EXPECT_TRUE(breakHeard) << "the break's line was not heard";
  for (const std::string& clip : ClipsSince(clipsBefore))
    EXPECT_NE(clip, kDoughLine) << "the next step's line started under the break";
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  EXPECT_TRUE(StepShown(StepType::Mix));
  EXPECT_FALSE(StepShown(StepType::Dough));

  // A second finish while the break is shown is not a second step.
  PizzaSceneManager::Instance()->DoNextStep();
  Step();

  TapObject("breakGrownUpsBtn");
  Step();
  PassGate();
  TapObject("breakTodayBtn");
  Step();
  ASSERT_EQ(BreakCanvas::Existing(), nullptr);
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Dough) << "the step did not move on once";
  EXPECT_FALSE(StepShown(StepType::Mix));
  EXPECT_TRUE(StepShown(StepType::Dough));
  // The kitchen talks again: the new step's line.
  EXPECT_TRUE(StepUntil(
      [] {
        const auto voices = VoicesMixed();
        return voices.size() == 1 && voices[0] == kDoughLine;
      },
      3));
}

}  // namespace
