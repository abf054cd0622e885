// The app's documents from the settings popup in the family's language, through the real
// program and the development content server: the gate is passed through its keypad with
// the digits the automation state shows, and the page asked of the browser is the one in
// the content language when the server has it, the English one when it has not.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/settings/gate_question.hpp"
#include "tests/e2e/game_session.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

// Opens the privacy policy from the menu and answers the gate; the links asked for.
Json OpenPrivacyPolicy(GameSession& s) {
  EXPECT_TRUE(s.WaitForScene("MainScene", 10));
  EXPECT_TRUE(s.Request({{"cmd", "state"}})["gateDigits"].is_null()) << "no gate is open yet";
  s.Tap("infoBtn");
  s.Request({{"cmd", "step"}});
  s.Tap("btn_policy");
  s.Request({{"cmd", "step"}});
  const std::string digits = s.Request({{"cmd", "state"}}).value("gateDigits", "");
  EXPECT_EQ(digits.size(), static_cast<std::size_t>(GateQuestion::kDigitCount));
  for (char digit : digits) s.Tap(std::string("key_") + digit, "gate_keypad");
  EXPECT_TRUE(s.Request({{"cmd", "state"}})["gateDigits"].is_null()) << "the gate stays open";
  s.WaitFor([&] { return !s.Request({{"cmd", "urls"}, {"since", 0}})["urls"].empty(); }, 5);
  return s.Request({{"cmd", "urls"}, {"since", 0}})["urls"];
}

TEST(ParentsDocuments, ThePageOpensInTheContentLanguageWhenTheServerHasItElseInEnglish) {
  e2e::ServerData serverData;
  // The server has no Spanish privacy page.
  std::filesystem::remove(serverData.path() / "docs" / "es" / "privacy.html");
  auto server = testing_support::StartContentServer({"--data", serverData.path().string()});

  const struct {
    const char* lang;
    std::string page;
  } cases[] = {
      {"ko", server->Url("/docs/ko/privacy")},
      {"pt", server->Url("/docs/pt/privacy")},
      {"es", server->Url("/docs/privacy")},
      {"en", server->Url("/docs/privacy")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    testing_support::TempFolder data;
    GameSession s(data.path(), server->Url(""), {"--scene", "MainScene", "--lang", c.lang});
    EXPECT_EQ(OpenPrivacyPolicy(s), Json::array({c.page}));
    EXPECT_EQ(s.Scene(), "MainScene");
    s.Request({{"cmd", "quit"}});
    EXPECT_TRUE(s.EndsCleanly(10));
  }
}

// The agreement on the very first start opens its documents in the family's language too,
// before any grown-up has chosen one (the device's language is the content language then),
// once a grown-up has passed the parental gate.
TEST(ParentsDocuments, TheFirstStartAgreementOpensItsDocumentsInTheDevicesLanguage) {
  e2e::ServerData serverData;
  auto server = testing_support::StartContentServer({"--data", serverData.path().string()});
  const struct {
    const char* lang;
    const char* row;
    std::string page;
  } cases[] = {
      {"ko", "terms_app", server->Url("/docs/ko/app-terms")},
      {"es", "terms", server->Url("/docs/es/terms")},
      {"en", "privacy", server->Url("/docs/privacy")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    testing_support::TempFolder data;
    GameSession s(data.path(), server->Url(""), {"--lang", c.lang});
    ASSERT_TRUE(s.WaitFor(
        [&] {
          return s.Request({{"cmd", "find"}, {"name", "PolicyCanvas"}}).value("found", false);
        },
        20))
        << "the agreement never showed";
    s.Tap(std::string("root/checklist/") + c.row + "/link_btn", "PolicyCanvas");
    const std::string digits = s.Request({{"cmd", "state"}}).value("gateDigits", "");
    ASSERT_EQ(digits.size(), static_cast<std::size_t>(GateQuestion::kDigitCount))
        << "the link asked no gate";
    EXPECT_EQ(s.Request({{"cmd", "urls"}, {"since", 0}})["urls"], Json::array());
    for (char digit : digits) s.Tap(std::string("key_") + digit, "gate_keypad");
    s.WaitFor([&] { return !s.Request({{"cmd", "urls"}, {"since", 0}})["urls"].empty(); }, 5);
    EXPECT_EQ(s.Request({{"cmd", "urls"}, {"since", 0}})["urls"], Json::array({c.page}));
    s.Request({{"cmd", "quit"}});
    EXPECT_TRUE(s.EndsCleanly(10));
  }
}

}  // namespace
