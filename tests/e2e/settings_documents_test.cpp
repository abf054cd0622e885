// The real game program, driven through its automation interface as a parent would use
// it: the settings popup from the main menu, the parental gate read and answered, and the
// privacy page asked of the system's browser.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "game/settings/gate_pause.hpp"
#include "game/settings/gate_question.hpp"
#include "game/settings/gate_texts.hpp"
#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

// Plays a parent's visit to the privacy page in the running program: the settings popup is opened,
// the gate is answered wrongly once and then correctly, and the list of opened links is read after
// each try. The expected words and the expected address come from the game's own asset files,
// which ReadJson loads.
Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  // Exceptions are off, so a missing or malformed file gives a discarded value, which the
  // is_object checks in the test catch.
  return Json::parse(in, nullptr, false);
}

TEST(SettingsDocuments, AParentWhoReadsTheGateOpensThePrivacyPageAndAGuessOpensNothing) {
  testing_support::TempFolder data;
  AutomationClient game(testing_support::InBuild("marulo"),
                        {"--headless", "--automation", "--data-dir", data.path().string(),
                         "--assets", testing_support::InSource("assets"), "--scene", "MainScene"});
  const Json translations = ReadJson(testing_support::InSource("assets/text/translations.json"));
  const Json settings = ReadJson(testing_support::InSource("assets/LumoSettingAppInfo.json"));
  ASSERT_TRUE(translations.is_object());
  ASSERT_TRUE(settings.is_object());

  game.Request({{"cmd", "step"}, {"frames", 2}});
  ASSERT_TRUE(game.Request({{"cmd", "tap"}, {"name", "infoBtn"}}).value("ok", false));
  game.Request({{"cmd", "step"}});

  // The word of each digit in the language the popup speaks, read back from its title.
  const std::string title =
      game.Request({{"cmd", "find"}, {"name", "popup_title"}}).value("text", "");
  std::string code;
  // The search is by shown text and does not stop at a match, so if two languages shared a title
  // the later one would win.
  for (const auto& [language, text] : translations["setting_popup"].items())
    if (text == title) code = language;
  ASSERT_FALSE(code.empty()) << "the title \"" << title << "\" is no translation";
  const LanguageId language = code == "ko"   ? LanguageId::Korean
                              : code == "pt" ? LanguageId::Portuguese
                              : code == "es" ? LanguageId::Spanish
                                             : LanguageId::English;
  // DigitWord turned round: the word shown for 7 maps to "7", which is later tapped as "key_7".
  std::map<std::string, std::string> digitOfWord;
  for (int digit = 0; digit <= 9; ++digit)
    digitOfWord[GateTexts::DigitWord(digit, language)] = std::to_string(digit);

  auto readQuestion = [&] {
    std::vector<std::string> keys;
    std::stringstream words(
        game.Request({{"cmd", "find"}, {"name", "gate_question"}}).value("text", ""));
    // Splits at commas and skips the white space before each word. A word that is no digit yields
    // an empty key through the map, and tapping "key_" then fails the expectation in typeKeys.
    for (std::string word; std::getline(words >> std::ws, word, ',');)
      keys.push_back(digitOfWord[word]);
    return keys;
  };
  auto typeKeys = [&](const std::vector<std::string>& keys) {
    for (const std::string& key : keys)
      EXPECT_TRUE(game.Request({{"cmd", "tap"}, {"name", "key_" + key}, {"under", "gate_keypad"}})
                      .value("ok", false))
          << key;
    game.Request({{"cmd", "step"}});
  };

  // A guess: the question's digits one place out of order.
  ASSERT_TRUE(game.Request({{"cmd", "tap"}, {"name", "btn_policy"}}).value("ok", false));
  game.Request({{"cmd", "step"}});
  std::vector<std::string> guess = readQuestion();
  ASSERT_EQ(guess.size(), static_cast<std::size_t>(GateQuestion::kDigitCount));
  // The guess keeps the right digits and the right length, so it is wrong by order alone. This
  // relies on the first two digits being different.
  std::swap(guess[0], guess[1]);
  typeKeys(guess);
  // Asking since 0 lists every link opened so far.
  EXPECT_EQ(game.Request({{"cmd", "urls"}, {"since", 0}})["urls"], Json::array());
  // The gate stays and asks again once its keys have rested.
  EXPECT_TRUE(game.Request({{"cmd", "find"}, {"name", "gate_panel"}}).value("found", false));
  // The pause after one wrong answer, plus 0.2 seconds so that the keys are surely past it.
  game.Request({{"cmd", "step"}, {"seconds", GatePause::SecondsAfter(1) + 0.2}});
  // The question is read afresh, because the gate may ask for other digits after a wrong answer.
  typeKeys(readQuestion());
  // Counted from 0 again, so a single entry also proves that the wrong guess opened nothing late.
  EXPECT_EQ(game.Request({{"cmd", "urls"}, {"since", 0}})["urls"],
            Json::array({settings["privacyPolicyUrl"]}));
  // The page opens outside the game: the scene and the settings popup must both still be there.
  EXPECT_EQ(game.Request({{"cmd", "scene"}}).value("scene", ""), "MainScene");
  EXPECT_TRUE(
      game.Request({{"cmd", "find"}, {"name", "PopupLoginInfo_landscape"}}).value("found", false));

  EXPECT_EQ(game.Request({{"cmd", "quit"}}), Json({{"ok", true}}));
  EXPECT_EQ(game.WaitForExit(), 0);
}

}  // namespace
