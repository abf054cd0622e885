// The parental gate in front of the settings popup's documents, driven by taps on its
// keypad: what a child tapping at random does, what a grown-up reading the question does,
// and that each gate answers once and asks something new.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/platform/term_text.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"

namespace {

using Lumora::Util::EngineEditor::LumoSettingAppInfomation;

constexpr const char* kNotPassed =
    "SettingsPopup: the privacy policy stays closed, the parental gate was not passed";

class ParentalGateTest : public testing_support::SettingsTest {
 protected:
  void SetUp() override {
    SettingsTest::SetUp();
    OpenPopupIn(LanguageId::English);
  }
  void OpenGate(const std::string& button = "btn_policy") {
    TapObject(button);
    Step();
    ASSERT_NE(Gate(), nullptr) << button << " showed no parental gate";
  }
  // The digits the keys leave typed, the eraser applied.
  static std::string Joined(const std::vector<std::string>& keys) {
    std::string out;
    for (const auto& k : keys) {
      if (k != "e")
        out += k;
      else if (!out.empty())
        out.pop_back();
    }
    return out;
  }
};

TEST_F(ParentalGateTest, TappingAtRandomNeverOpensTheDocumentAndFailsOnce) {
  // What small fingers do: one key over and over, a row in order, the keys around the
  // eraser, the last key pressed first. None is this seed's question.
  const std::vector<std::vector<std::string>> taps = {
      {"1", "1", "1"},
      {"5", "5", "5"},
      {"1", "2", "3"},
      {"0", "9", "8"},
      {"e", "4", "e", "4", "4", "e", "2", "2"},
      {"6", "7", "8"},
  };
  for (const auto& sequence : taps) {
    SCOPED_TRACE(Joined(sequence));
    const int failsBefore = TimesLogged(kNotPassed);
    OpenGate();
    ASSERT_NE(Joined(AnswerKeys()), Joined(sequence)) << "the table must not hold the answer";
    TapKeys(sequence);
    Step();
    EXPECT_EQ(Gate(), nullptr) << "the gate stays after a full wrong answer";
    EXPECT_EQ(TimesLogged(kNotPassed), failsBefore + 1);
    EXPECT_TRUE(UrlsOpened().empty());
    EXPECT_NE(Popup(), nullptr);
  }

  // Taps that miss the keypad (the backdrop, the question, the panel) do nothing at all.
  OpenGate();
  for (const char* place : {"gate_question", "gate_title", "gate_answer"}) TapObject(place);
  TapScreen(20, 20);
  TapScreen(1540, 700);
  Step();
  ASSERT_NE(Gate(), nullptr);
  EXPECT_TRUE(Gate()->typed().empty());
  TapObject("gate_close");
  Step();
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_TRUE(UrlsOpened().empty());
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ParentalGateTest, TheRightAnswerOpensEachDocumentAndTheMenuStays) {
  const auto* settings = LumoSettingAppInfomation::Instance();
  const std::pair<const char*, std::string> documents[] = {
      {"btn_policy", settings->privacyPolicyUrl},
      {"btn_license", settings->openSourceLicenseUrl},  // not an Android device here
      {"btn_terms", settings->termsOfServiceUrl},
  };
  std::vector<std::string> expected;
  for (const auto& [button, url] : documents) {
    SCOPED_TRACE(button);
    ASSERT_FALSE(url.empty());
    OpenGate(button);
    TapKeys(AnswerKeys());
    Step();
    expected.push_back(url);
    EXPECT_EQ(UrlsOpened(), expected);
    EXPECT_EQ(Gate(), nullptr);
  }
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_NE(Popup(), nullptr);
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ParentalGateTest, AWrongDigitErasedBeforeTheLastOneStillPasses) {
  OpenGate();
  auto keys = AnswerKeys();
  const std::string wrong = keys[1] == "0" ? "1" : "0";
  TapKeys({keys[0], wrong, "e", keys[1]});
  EXPECT_EQ(TextOf("gate_answer"), keys[0] + " " + keys[1] + " _");
  TapKeys({keys[2]});
  Step();
  ASSERT_EQ(UrlsOpened().size(), 1u);
  EXPECT_EQ(UrlsOpened()[0], LumoSettingAppInfomation::Instance()->privacyPolicyUrl);
}

TEST_F(ParentalGateTest, EveryGateAsksAFreshQuestionWrittenInWords) {
  std::vector<std::vector<int>> asked;
  for (int i = 0; i < 4; ++i) {
    OpenGate();
    const auto& digits = Gate()->question().digits();
    ASSERT_EQ(digits.size(), 3u);
    std::string words;
    for (int digit : digits)
      words += (words.empty() ? "" : ", ") + TermText::Get("gate_digit_" + std::to_string(digit));
    EXPECT_EQ(TextOf("gate_question"), words);
    EXPECT_EQ(words.find_first_of("0123456789"), std::string::npos) << words;
    asked.push_back(digits);
    TapObject("gate_close");
    Step();
  }
  for (std::size_t i = 1; i < asked.size(); ++i) EXPECT_NE(asked[i], asked[i - 1]);

  // The questions come from the game's random source: the same seed asks the same.
  engine::Random::Seed(20261223);
  OpenGate();
  EXPECT_EQ(Gate()->question().digits(), asked[0]);
}

TEST_F(ParentalGateTest, AGateThatGoesAwayUnansweredFailsOnceAndOpensNothing) {
  OpenGate();
  TapKeys({AnswerKeys()[0], AnswerKeys()[1]});
  LoadScene("PizzaScene");  // the back key or a scene change while the parent types
  Step();
  EXPECT_EQ(TimesLogged(kNotPassed), 1);
  EXPECT_TRUE(UrlsOpened().empty());
  Step(5);
  EXPECT_EQ(TimesLogged(kNotPassed), 1);
}

}  // namespace
