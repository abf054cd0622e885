// The puzzle speaks to a child who cannot read yet: a level opens with a line saying what
// to do, the hand draws the next cut on the first level and on any level left alone, the
// level end says the result and what opens a locked next pizza, and every line is
// captioned when captions are on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "game/slice/lines.hpp"
#include "game/slice/slice_guide.hpp"
#include "game/sound/caption_bar.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "tests/scenario/slice/slice_fixture.hpp"

namespace {

using Lumora::Util::LumoLanguageManager;

class GuidanceTest : public slice_tests::SliceTest {
 protected:
  static std::string Voice(const std::string& line, const char* code) {
    const auto slash = line.rfind('/');
    return line.substr(0, slash) + "/res-" + code + line.substr(slash);
  }
  SliceGuide* Guide() { return Find("Game")->GetComponent<SliceGuide>(); }
  bool HandShown() { return Find("guideHand")->activeSelf(); }
  // Where the guide line's ends are seen on the screen, in pixels.
  std::vector<engine::Vec2> GuideLineOnScreen() {
    const Line* line = Find("guideLine")->GetComponent<Line>();
    const engine::Camera* camera = engine::Camera::main();
    std::vector<engine::Vec2> out;
    for (const engine::Vec2 p : {line->start, line->end})
      out.push_back(camera->WorldToScreenPoint({p.x, p.y, -3}).xy());
    return out;
  }
  std::string CaptionText() { return Find("caption")->GetComponent<engine::Text>()->text; }
  // Away from the puzzle until the sound manager's voices have ended, so a case starts in
  // quiet.
  void LetVoicesEnd() {
    LoadScene(testing_support::kEmptyScene);
    StepSeconds(8);
  }
};

TEST_F(GuidanceTest, ALevelOpensWithItsLineInEachLanguageAndSaysItAgainWhenLeftAlone) {
  struct Language {
    LanguageId id;
    const char* code;
  };
  StoreLevels(0);
  for (const Language language :
       {Language{LanguageId::Korean, "ko"}, Language{LanguageId::English, "en"},
        Language{LanguageId::Portuguese, "pt"}, Language{LanguageId::Spanish, "es"}}) {
    SCOPED_TRACE(language.code);
    LumoLanguageManager::SetContentsLanguage(language.id);
    LetVoicesEnd();
    const std::string line = Voice(SliceGuide::kLinePath, language.code);
    std::size_t before = ClipCount();
    StartLevel(3);
    EXPECT_EQ(Started(line, before), 1) << "said as the level opens";
    EXPECT_FALSE(HandShown()) << "the hand comes from the start on the first level only";
    const double opened = engine::Time::time();
    StepSeconds(opened + SliceGuide::kIdleSeconds - 0.3 - engine::Time::time());
    EXPECT_EQ(Started(line, before), 1) << "not again while the child may still act";
    EXPECT_FALSE(HandShown());
    StepSeconds(0.5);
    EXPECT_EQ(Started(line, before), 2) << "again after eight seconds without a touch";
    EXPECT_TRUE(HandShown());
  }
}

TEST_F(GuidanceTest, TheHandDrawsTheNextDesignedCutAndGoesAtATouch) {
  StoreLevels(0);
  StartLevel(1);
  ASSERT_TRUE(HandShown()) << "the first level shows how at once";
  const auto strokes = Game::instance()->DesignedScreenStrokes();
  // The guide line starts on the designed stroke's start and grows to its end.
  Step();
  EXPECT_NEAR((GuideLineOnScreen()[0] - strokes[0][0]).Length(), 0, 2);
  StepSeconds(SliceGuide::kDrawSeconds);
  EXPECT_NEAR((GuideLineOnScreen()[1] - strokes[0][1]).Length(), 0, 2);

  // A cut puts it away; left alone again, it shows the next cut, not the one made.
  Stroke(strokes[0][0], strokes[0][1]);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(Find("guideLine")->activeSelf());
  StepSeconds(SliceGuide::kIdleSeconds + 0.1);
  ASSERT_TRUE(HandShown());
  Step();
  const auto next = Game::instance()->DesignedScreenStrokes()[1];
  EXPECT_NEAR((GuideLineOnScreen()[0] - next[0]).Length(), 0, 2);
}

TEST_F(GuidanceTest, TheLevelEndSaysTheResultAndWhatOpensALockedNextPizza) {
  struct Case {
    std::int32_t level;
    float accuracy;
    bool nextOpen;
    std::vector<std::string> said;
  };
  const std::string great = "Sounds/slice/voice/result_great";
  const std::string good = "Sounds/slice/voice/result_good";
  const std::string again = "Sounds/slice/voice/result_again";
  const std::string locked = "Sounds/slice/voice/next_locked";
  const Case cases[] = {
      {4, 95, false, {great}},        {4, 85, false, {good, locked}},
      {4, 72, false, {good, locked}}, {4, 30, false, {again, locked}},
      {4, 30, true, {again}},    // the next pizza is open already
      {25, 30, false, {again}},  // no next pizza after the last
  };
  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.level) + " at " + std::to_string(c.accuracy));
    StoreLevels(-1);
    engine::Prefs::SetInt("level_" + std::to_string(c.level), 0);
    if (c.level < 25)
      engine::Prefs::SetInt("level_" + std::to_string(c.level + 1), c.nextOpen ? 0 : -1);
    LetVoicesEnd();
    const std::size_t before = ClipCount();
    Globals::CURRENT_LEVEL() = c.level;
    Globals::LEVEL_ACCURACY() = c.accuracy;
    LoadScene("Level End");
    StepSeconds(7);
    std::vector<std::string> heard;
    for (const std::string& clip : ClipsSince(before))
      if (clip.find("/voice/") != std::string::npos) heard.push_back(clip);
    std::vector<std::string> expected;
    for (const std::string& line : c.said) expected.push_back(Voice(line, "es"));
    EXPECT_EQ(heard, expected);
  }
}

TEST_F(GuidanceTest, EveryLineIsCaptionedWhenCaptionsAreOn) {
  Lumora::Util::CaptionBar::SetEnabled(true);
  LumoLanguageManager::SetContentsLanguage(LanguageId::Korean);
  StoreLevels(-1);
  engine::Prefs::SetInt("level_2", 0);
  StartLevel(2);
  Step(3);
  ASSERT_NE(Find("caption"), nullptr);
  EXPECT_TRUE(Find("caption")->activeInHierarchy());
  EXPECT_EQ(CaptionText(), "피자를 똑같은 크기로 잘라요!");

  LetVoicesEnd();
  Globals::LEVEL_ACCURACY() = 40;
  LoadScene("Level End");
  Step(3);
  EXPECT_EQ(CaptionText(), "우리 한 번 더 해 볼까요?");
  const std::string lockedWords = "별 세 개를 받으면 다음 피자가 열려요!";
  for (int i = 0; i < 5 * 60 && CaptionText() != lockedWords; ++i) Step();
  EXPECT_EQ(CaptionText(), lockedWords) << "the second line has its words too";
}

}  // namespace
