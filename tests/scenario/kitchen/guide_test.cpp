// The kitchen's spoken guidance, heard as a child hears it: a line at the start of each
// step, again after a while without a touch, and whenever Maru's face is tapped.
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/time.hpp"
#include "game/kitchen/kitchen_guide.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/services/platform/language.hpp"
#include "game/sound/voice_turn.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoLanguageManager;

struct StepLine {
  StepType step;
  const char* clip;  // the file name of the step's line
  const char* hand;
};

constexpr StepLine kLines[] = {
    {StepType::Mix, "guide_mix", "guideHandMix"},
    {StepType::Dough, "guide_dough", "guideHandDough"},
    {StepType::Source, "guide_sauce", "guideHandSource"},
    {StepType::Topping, "guide_topping", "guideHandTopping"},
    {StepType::Oven, "guide_oven", "guideHandOven"},
};

class GuideTest : public testing_support::GameTest {
 protected:
  // Runs frames until `done` holds; false if it did not within `seconds`.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += engine::HeadlessGame::kFrameSeconds) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void StartAt(StepType step) {
    // The sound manager outlives the scene: let a voice from before end first.
    ASSERT_TRUE(StepUntil([] { return !Lumora::Util::AVoiceIsSpeaking(); }, 10));
    LoadScene("PizzaScene");
    Step();
    if (step != StepType::Mix) WalkKitchenTo(step);
  }
  std::size_t Heard(const std::string& path, std::size_t since) {
    std::size_t n = 0;
    for (const std::string& clip : ClipsSince(since)) n += clip == path;
    return n;
  }
  bool HandShown(const char* hand) { return Find(hand)->activeSelf(); }
};

TEST_F(GuideTest, EachStepSaysWhatToDoAtItsStartAndAgainWhenLeftAlone) {
  struct Language {
    engine::SystemLanguage id;
    const char* code;
  };
  for (const Language language : {Language{engine::SystemLanguage::English, "en"},
                                  Language{engine::SystemLanguage::Korean, "ko"},
                                  Language{engine::SystemLanguage::Portuguese, "pt"},
                                  Language{engine::SystemLanguage::Spanish, "es"}}) {
    LumoLanguageManager::SetContentsLanguage(language.id);
    for (const StepLine& line : kLines) {
      SCOPED_TRACE(std::string(language.code) + " " + line.clip);
      const std::string path =
          std::string("Sounds/game/guide/res-") + language.code + "/" + line.clip;
      const std::size_t before = ClipCount();
      StartAt(line.step);
      const double start = engine::Time::time();
      // At the start, or as soon as the line of the step before has ended.
      ASSERT_TRUE(StepUntil([&] { return Heard(path, before) == 1; }, 5))
          << "said as the step begins";
      EXPECT_FALSE(HandShown(line.hand));
      StepSeconds(start + KitchenGuide::kIdleSeconds - 0.3 - engine::Time::time());
      EXPECT_EQ(Heard(path, before), 1u) << "not again while the child may still act";
      StepSeconds(0.4);
      EXPECT_EQ(Heard(path, before), 2u) << "again after eight seconds untouched";
      EXPECT_TRUE(HandShown(line.hand));
      // A touch puts the hand away.
      game().Press({5, 400});
      Step();
      game().Release({5, 400});
      Step();
      EXPECT_FALSE(HandShown(line.hand));
    }
  }
}

TEST_F(GuideTest, ATouchRestartsTheWait) {
  StartAt(StepType::Source);
  const std::string line = "Sounds/game/guide/res-en/guide_sauce";
  ASSERT_TRUE(StepUntil([&] { return Heard(line, 0) == 1; }, 5));
  ASSERT_TRUE(StepUntil([] { return !Lumora::Util::AVoiceIsSpeaking(); }, 6));
  StepSeconds(5);
  const std::size_t before = ClipCount();
  game().Press({5, 400});
  Step();
  game().Release({5, 400});
  StepSeconds(7);
  EXPECT_EQ(Heard(line, before), 0u);
  StepSeconds(1.5);
  EXPECT_EQ(Heard(line, before), 1u);
  // A finger held down (painting, stirring) is busy, not idle.
  ASSERT_TRUE(StepUntil([] { return !Lumora::Util::AVoiceIsSpeaking(); }, 6));
  game().Press({5, 400});
  StepSeconds(10);
  game().Release({5, 400});
  Step();
  EXPECT_EQ(Heard(line, before), 1u);
}

TEST_F(GuideTest, MarusFaceSaysItAgainButNeverOverAnotherVoice) {
  StartAt(StepType::Mix);
  const std::string line = "Sounds/game/guide/res-en/guide_mix";
  StepSeconds(4);  // the opening line has ended
  std::size_t before = ClipCount();
  TapObject("guideBtn");
  EXPECT_EQ(Heard(line, before), 1u);
  EXPECT_TRUE(HandShown("guideHandMix"));

  // An ingredient's name is speaking: the line waits for it to end.
  StepSeconds(4);
  TapObject("waterBtn", "Mix");
  before = ClipCount();
  TapObject("guideBtn");
  EXPECT_EQ(Heard(line, before), 0u);
  ASSERT_TRUE(Lumora::Util::AVoiceIsSpeaking());
  for (int frame = 0; frame < 600 && Lumora::Util::AVoiceIsSpeaking(); ++frame) Step();
  Step();
  EXPECT_EQ(Heard(line, before), 1u);
}

}  // namespace
