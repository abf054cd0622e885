// The parental gate in front of the settings popup's documents, driven by taps on its
// keypad: what a child tapping at random does, what a grown-up reading the question does,
// the rest the keys take after each wrong answer, and that each gate answers once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/settings/gate_pause.hpp"
#include "game/settings/gate_texts.hpp"
#include "tests/scenario/settings/settings_fixture.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using Lumora::Util::EngineEditor::LumoSettingAppInfomation;

constexpr const char* kNotPassed =
    "SettingsPopup: the privacy policy stays closed, the parental gate was not passed";
constexpr const char* kWrongAnswer = "ParentalGate: wrong answer";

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
  // The answer with its first two digits swapped: as wrong as an answer can be near.
  std::vector<std::string> WrongKeys() {
    auto keys = AnswerKeys();
    std::swap(keys[0], keys[1]);
    return keys;
  }
  bool KeysResting() {
    const auto* group = Find("gate_keypad")->GetComponent<engine::CanvasGroup>();
    const bool resting = !group->interactable;
    EXPECT_EQ(resting, group->alpha < 1.0f) << "the keys look otherwise than they act";
    EXPECT_EQ(resting, Find("gate_wait")->activeInHierarchy());
    EXPECT_EQ(resting, !Find("gate_answer")->activeInHierarchy());
    return resting;
  }
  int WrongAnswersLogged() const {
    int n = 0;
    for (const auto& line : engine::Log::Since(logStart))
      if (line.text.starts_with(kWrongAnswer)) ++n;
    return n;
  }
};

TEST_F(ParentalGateTest, EachWrongAnswerAsksAgainAfterALongerRest) {
  OpenGate();
  for (int wrong = 1; wrong <= 7; ++wrong) {
    SCOPED_TRACE("wrong answer " + std::to_string(wrong));
    const std::vector<int> asked = Gate()->question().digits();
    TapKeys(WrongKeys());
    ASSERT_NE(Gate(), nullptr) << "a wrong answer closed the gate";
    EXPECT_NE(Gate()->question().digits(), asked) << "the same question again";
    EXPECT_TRUE(Gate()->typed().empty());
    EXPECT_TRUE(KeysResting());
    EXPECT_EQ(TextOf("gate_wait"), GateTexts::Line("gate_wait", LanguageId::English));

    // Taps while the keys rest do nothing, not even the right answer.
    TapKeys(AnswerKeys());
    EXPECT_TRUE(Gate()->typed().empty());
    EXPECT_TRUE(UrlsOpened().empty());

    const double rest = GatePause::SecondsAfter(wrong);
    EXPECT_EQ(rest, std::min(30.0, static_cast<double>(1 << (wrong - 1))));
    StepSeconds(rest - 0.3);
    EXPECT_TRUE(KeysResting()) << "the rest ended early";
    StepSeconds(0.4);
    EXPECT_FALSE(KeysResting()) << "the rest went on past " << rest << " s";
  }
  EXPECT_EQ(WrongAnswersLogged(), 7);
  EXPECT_EQ(TimesLogged(kNotPassed), 0) << "a wrong answer is not the gate's answer";

  // A pass after the rest opens the document and starts the rests over.
  TapKeys(AnswerKeys());
  Step();
  ASSERT_EQ(UrlsOpened().size(), 1u);
  OpenGate();
  TapKeys(WrongKeys());
  StepSeconds(GatePause::kFirstSeconds + 0.1);
  EXPECT_FALSE(KeysResting());
  EXPECT_TRUE(Problems().empty());
}

TEST_F(ParentalGateTest, ClosingAndAskingAgainDoesNotCutARestShort) {
  OpenGate();
  TapKeys(WrongKeys());
  StepSeconds(GatePause::kFirstSeconds + 0.1);
  TapKeys(WrongKeys());  // a rest of 2 s
  TapObject("gate_close");
  Step();
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_EQ(TimesLogged(kNotPassed), 1);
  OpenGate();
  EXPECT_TRUE(KeysResting()) << "a new gate skipped the rest";
  TapKeys(AnswerKeys());
  EXPECT_TRUE(Gate()->typed().empty());
  StepSeconds(2);
  EXPECT_FALSE(KeysResting());
  TapKeys(AnswerKeys());
  Step();
  EXPECT_EQ(UrlsOpened().size(), 1u);
}

// A child hammering the keypad for ten minutes, four taps a second, each key as likely as
// any other. The rests let so few answers be checked that, at one chance in 10^4 per
// checked answer, the whole sitting passes far less than once in 100,000 tries.
TEST_F(ParentalGateTest, TenMinutesOfRandomTappingPassesLessThanOnceIn100000Tries) {
  OpenGate();
  std::mt19937 finger(20270105);
  std::uniform_int_distribution<int> anyKey(0, 10);  // 10 is the eraser
  constexpr double kSitting = 600;
  constexpr double kTapEvery = 0.25;
  const double start = engine::Time::unscaledTime();
  int taps = 0;
  int passes = 0;
  while (engine::Time::unscaledTime() - start < kSitting) {
    if (Gate() == nullptr) {  // it passed: the child is back at the popup and asks again
      ++passes;
      OpenGate();
    }
    const int key = anyKey(finger);
    TapKeys({key == 10 ? "e" : std::to_string(key)});  // three frames
    ++taps;
    StepSeconds(kTapEvery - 3.0 / 60);
  }
  const int checked = WrongAnswersLogged() + passes;
  const double tries = taps / static_cast<double>(GateQuestion::kDigitCount);
  // Answers the rests let through in ten minutes: 1 + 2 + 4 + 8 + 16 s, then one per 30 s.
  int allowed = 0;
  for (double t = 0; t < kSitting; t += GatePause::SecondsAfter(++allowed)) {
  }
  const double chancePerAnswer = 1e-4;  // four digits, each of ten keys
  const double passesPerTry = checked * chancePerAnswer / tries;
  RecordProperty("taps", taps);
  RecordProperty("answers_checked", checked);
  std::cout << "random tapping: " << taps << " taps (" << tries << " tries), " << checked
            << " answers checked, at most " << allowed << " possible; " << passes
            << " passed; expected passes per try " << passesPerTry << "\n";
  EXPECT_GE(taps, 2300);
  EXPECT_GT(checked, 10) << "the child got no answers checked at all";
  EXPECT_LE(checked, allowed);
  EXPECT_LE(allowed, 25);
  EXPECT_LT(passesPerTry, 1e-5);
  EXPECT_LE(passes, 1);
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
  TapKeys({keys[0], wrong, "e", keys[1], keys[2]});
  EXPECT_EQ(TextOf("gate_answer"), keys[0] + " " + keys[1] + " " + keys[2] + " _");
  TapKeys({keys[3]});
  Step();
  ASSERT_EQ(UrlsOpened().size(), 1u);
  EXPECT_EQ(UrlsOpened()[0], LumoSettingAppInfomation::Instance()->privacyPolicyUrl);
}

TEST_F(ParentalGateTest, EveryGateAsksAFreshQuestionWrittenInWords) {
  std::vector<std::vector<int>> asked;
  for (int i = 0; i < 4; ++i) {
    OpenGate();
    const auto& digits = Gate()->question().digits();
    ASSERT_EQ(digits.size(), 4u);
    std::string words;
    for (int digit : digits)
      words += (words.empty() ? "" : ", ") + GateTexts::DigitWord(digit, LanguageId::English);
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

// The assets with a translation table that cannot be read: every other file is the
// game's own, reached through links.
class UnreadableTableTest : public ParentalGateTest {
 protected:
  void SetUp() override {
    const std::filesystem::path shipped = testing_support::InSource("assets");
    for (const auto& entry : std::filesystem::directory_iterator(shipped))
      if (entry.path().filename() != "text")
        std::filesystem::create_symlink(entry.path(), assets.path() / entry.path().filename());
    std::filesystem::create_directories(assets.path() / "text");
    for (const auto& entry : std::filesystem::directory_iterator(shipped / "text"))
      if (entry.path().filename() != "translations.json")
        std::filesystem::create_symlink(entry.path(),
                                        assets.path() / "text" / entry.path().filename());
    std::ofstream(assets.path() / "text/translations.json") << "{\"gate_title\": {\"en\": ";
    previousRoot = engine::Resources::root();
    engine::Resources::SetRoot(assets.path());
    engine::Resources::ClearCache();
    ParentalGateTest::SetUp();
  }
  void TearDown() override {
    ParentalGateTest::TearDown();
    engine::Resources::SetRoot(previousRoot);
    engine::Resources::ClearCache();
  }
  testing_support::TempFolder assets;
  std::filesystem::path previousRoot;
};

TEST_F(UnreadableTableTest, TheGateShowsItsOwnWordsAndNoKeys) {
  for (LanguageId language : {LanguageId::Korean, LanguageId::English}) {
    SCOPED_TRACE(Lumora::Util::LumoLanguageManager::GetLanguageCode(language));
    OpenPopupIn(language);
    OpenGate();
    std::string words;
    for (int digit : Gate()->question().digits())
      words += (words.empty() ? "" : ", ") + GateTexts::DigitWord(digit, language);
    EXPECT_EQ(TextOf("gate_question"), words);
    EXPECT_EQ(TextOf("gate_title"), GateTexts::Line("gate_title", language));
    TapKeys(WrongKeys());
    for (engine::Text* text : Find("gate_panel")->GetComponentsInChildren<engine::Text>()) {
      if (text->gameObject().parent() && text->gameObject().parent()->name().starts_with("key_"))
        continue;  // the keys' own labels
      EXPECT_EQ(text->text.find("gate_"), std::string::npos) << text->text;
      EXPECT_EQ(text->text.find_first_of("0123456789"), std::string::npos) << text->text;
      EXPECT_FALSE(text->text.empty()) << text->gameObject().name();
    }
    TapObject("gate_close");
    Step();
    TapObject("btn_close");
    Step();
  }
}

}  // namespace
