// A child's way from launching the program to the main menu and back, through the real
// program and the development content server: the intro, the terms agreement on the first
// start, the grown-ups' marketing question behind the parental gate on Korean devices, the
// title, the permission notice on Korean devices, the menu; the back key; the content
// language; the parental gate in front of the documents.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/settings/gate_pause.hpp"
#include "game/settings/gate_question.hpp"
#include "game/settings/gate_texts.hpp"
#include "tests/e2e/game_session.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

class LaunchToMenuTest : public ::testing::Test {
 protected:
  void SetUp() override { server = testing_support::StartContentServer(); }

  GameSession Start(const std::string& device, std::vector<std::string> more = {}) {
    std::vector<std::string> options{"--device", device};
    options.insert(options.end(), more.begin(), more.end());
    return GameSession(data.path(), server->Url(""), options);
  }

  // Ticks the three boxes of the agreement and confirms it.
  static void Agree(GameSession& s) {
    for (const char* row : {"privacy", "terms", "terms_app"}) s.Tap("check_btn", row);
    s.Tap("ok_btn", "PolicyCanvas");
  }

  // Passes the parental gate with the digits the automation state shows.
  static void PassGate(GameSession& s) {
    const std::string digits = s.Request({{"cmd", "state"}}).value("gateDigits", "");
    for (char digit : digits) s.Tap(std::string("key_") + digit, "gate_keypad");
  }
  static bool DialogShown(GameSession& s) {
    return s.Request({{"cmd", "dialog"}})["dialog"].is_object();
  }

  // Runs a whole start to the main menu, agreeing and confirming what appears (a grown-up
  // passes the gate and agrees to marketing); the order in which the scenes and screens
  // appeared.
  static std::vector<std::string> StartToMenu(GameSession& s) {
    std::vector<std::string> seen;
    std::string lastScene;
    for (int round = 0; round < 200 && s.Scene() != "MainScene"; ++round) {
      const std::string scene = s.Scene();
      if (scene != lastScene) seen.push_back(lastScene = scene);
      if (s.Shown("PolicyCanvas")) {
        seen.push_back("PolicyCanvas");
        Agree(s);
      } else if (s.Shown("ParentalGate")) {
        seen.push_back("ParentalGate");
        PassGate(s);
      } else if (DialogShown(s)) {
        seen.push_back("ConsentDialog");
        s.Request({{"cmd", "press_dialog"}, {"button", "ok"}});
      } else if (s.Shown("PermissionCanvas")) {
        seen.push_back("PermissionCanvas");
        s.Tap("button", "PermissionCanvas");
      } else {
        s.WaitFor(
            [&] {
              return s.Scene() != scene || s.Shown("PolicyCanvas") || s.Shown("ParentalGate") ||
                     DialogShown(s) || s.Shown("PermissionCanvas");
            },
            1.0);
      }
    }
    if (s.Scene() != lastScene) seen.push_back(s.Scene());
    return seen;
  }

  testing_support::TempFolder data;
  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_F(LaunchToMenuTest,
       AKoreanFirstStartAgreesHearsTheTitleConfirmsTheNoticeAndASecondGoesStraightOn) {
  {
    GameSession s = Start("ko_phone");
    const auto seen = StartToMenu(s);
    EXPECT_EQ(seen, (std::vector<std::string>{"LaunchScene", "PolicyCanvas", "ParentalGate",
                                              "ConsentDialog", "TitleScene", "PermissionCanvas",
                                              "MainScene"}));
    EXPECT_EQ(s.Pref("policy_agree"), 1);
    EXPECT_EQ(s.Pref("isPushAgree"), 1);
    EXPECT_EQ(s.Pref("permissionNotice"), 1);
    const auto clips = s.ClipsStarted();
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [](const std::string& clip) {
      return clip.find("apptitle") != std::string::npos && clip.find("res-ko") != std::string::npos;
    })) << "the title is spoken in Korean";
    EXPECT_EQ(s.Request({{"cmd", "quit"}})["ok"], true);
  }
  GameSession again = Start("ko_phone");
  EXPECT_EQ(StartToMenu(again),
            (std::vector<std::string>{"LaunchScene", "TitleScene", "MainScene"}));
}

TEST_F(LaunchToMenuTest, ADeviceOutsideKoreaNeverSeesTheNotice) {
  GameSession s = Start("en_phone");
  EXPECT_EQ(StartToMenu(s),
            (std::vector<std::string>{"LaunchScene", "PolicyCanvas", "TitleScene", "MainScene"}));
  EXPECT_TRUE(s.Pref("permissionNotice").is_null());
}

// The back key as a child presses it. The watcher looks at the key every second frame; a
// release on the other frame counts at the next look, a frame later. The answer in which
// the press was noticed (null when the game quit on it).
Json PressBack(GameSession& s) {
  const std::string before = s.Request({{"cmd", "state"}}).value("backKey", "polling");
  Json answer = s.Request({{"cmd", "key"}, {"key", "Escape"}});
  for (int look = 0; look < 2; ++look) {
    if (answer.is_null() || answer.value("quitting", false)) return answer;
    if (s.Request({{"cmd", "state"}}).value("backKey", "polling") != before) return answer;
    answer = s.Request({{"cmd", "step"}});
  }
  ADD_FAILURE() << "the back key was not noticed";
  return answer;
}

TEST_F(LaunchToMenuTest, TheBackKeyLeavesTheKitchenAfterASecondAndTwiceInTheMenuQuits) {
  GameSession s = Start("en_phone");
  StartToMenu(s);
  s.Tap("pizzaBtn");
  ASSERT_TRUE(s.WaitForScene("PizzaScene", 5));
  s.Request({{"cmd", "step"}, {"seconds", 0.5}});

  const double pressed = PressBack(s).value("time", 0.0);
  ASSERT_TRUE(s.WaitForScene("MainScene", 5));
  EXPECT_GE(s.GameTime() - pressed, 1.0);

  s.Request({{"cmd", "step"}, {"seconds", 1}});
  const auto toastsBefore = s.Request({{"cmd", "toasts"}})["next"].get<int>();
  PressBack(s);
  EXPECT_EQ(s.Request({{"cmd", "toasts"}, {"since", toastsBefore}})["toasts"].size(), 1u)
      << "the first press says how to leave";
  s.Request({{"cmd", "step"}, {"seconds", 0.5}});
  const Json second = PressBack(s);
  EXPECT_TRUE(second.is_null() || second.value("quitting", false)) << second;
  EXPECT_TRUE(s.EndsCleanly(10));
}

TEST_F(LaunchToMenuTest, SpanishChosenInTheSettingsIsWhatMaruSpeaksNext) {
  GameSession s = Start("en_phone");
  StartToMenu(s);
  s.Tap("infoBtn");
  ASSERT_TRUE(s.WaitForShown("PopupLoginInfo_landscape", 2));
  s.Tap("language_dropdown");
  ASSERT_TRUE(s.WaitForShown("Item 3: Español", 2));
  s.Tap("Item 3: Español");
  s.Request({{"cmd", "step"}, {"seconds", 0.5}});
  s.Tap("btn_close");
  // Maru says hello once nothing covers the menu; a tap while he speaks is ignored.
  s.Request({{"cmd", "step"}, {"seconds", 4}});

  const auto before = s.Request({{"cmd", "sound_log"}})["next"].get<int>();
  s.Tap("characterBtn");
  const Json clips = s.Request({{"cmd", "sound_log"}, {"since", before}})["clips"];
  ASSERT_FALSE(clips.empty());
  const bool spanish = std::any_of(clips.begin(), clips.end(), [](const Json& clip) {
    return clip.value("clip", "").find("res-es") != std::string::npos;
  });
  EXPECT_TRUE(spanish) << clips;
  const auto analytics = s.Request({{"cmd", "analytics"}})["events"];
  EXPECT_TRUE(std::any_of(analytics.begin(), analytics.end(), [](const Json& event) {
    return event.value("key", "") == "language_tap";
  }));
}

// The gate's words for the digits in the content language.
std::map<std::string, int> DigitWords(LanguageId language) {
  std::map<std::string, int> words;
  for (int digit = 0; digit <= 9; ++digit) words[GateTexts::DigitWord(digit, language)] = digit;
  return words;
}

// The digits the gate's question writes as words, in order.
std::vector<int> DigitsAsked(const std::string& question, const std::map<std::string, int>& words) {
  std::vector<std::pair<std::size_t, int>> found;
  for (const auto& [word, digit] : words)
    for (auto at = question.find(word); at != std::string::npos; at = question.find(word, at + 1))
      found.emplace_back(at, digit);
  std::sort(found.begin(), found.end());
  std::vector<int> digits;
  for (const auto& [at, digit] : found) digits.push_back(digit);
  return digits;
}

TEST_F(LaunchToMenuTest, AFailedGateOpensNothingAndAPassedOneOpensThePrivacyPage) {
  GameSession s = Start("en_phone");
  StartToMenu(s);
  s.Tap("infoBtn");
  ASSERT_TRUE(s.WaitForShown("PopupLoginInfo_landscape", 2));

  s.Tap("btn_policy");
  ASSERT_TRUE(s.WaitForShown("ParentalGate", 2));
  // Never the answer: no digit is asked twice in a row.
  for (int i = 0; i < GateQuestion::kDigitCount; ++i) s.Tap("key_1");
  s.Request({{"cmd", "step"}, {"seconds", 0.5}});
  if (s.Shown("ParentalGate")) s.Tap("gate_close");
  EXPECT_EQ(s.Request({{"cmd", "urls"}})["urls"], Json::array());

  s.Tap("btn_policy");
  ASSERT_TRUE(s.WaitForShown("ParentalGate", 2));
  // A new gate still rests its keys after the wrong answer; the grown-up waits.
  s.Request({{"cmd", "step"}, {"seconds", GatePause::SecondsAfter(1)}});
  const std::string question = s.Find("gate_question").value("text", "");
  const auto digits = DigitsAsked(question, DigitWords(LanguageId::English));
  ASSERT_EQ(digits.size(), static_cast<std::size_t>(GateQuestion::kDigitCount)) << question;
  for (int digit : digits) s.Tap("key_" + std::to_string(digit));
  s.Request({{"cmd", "step"}, {"seconds", 0.5}});
  const Json urls = s.Request({{"cmd", "urls"}})["urls"];
  ASSERT_EQ(urls.size(), 1u) << urls;
  EXPECT_NE(urls[0].get<std::string>().find("/docs/privacy"), std::string::npos) << urls;
  EXPECT_EQ(urls[0].get<std::string>().rfind(server->Url(""), 0), 0u) << urls;
}

}  // namespace
