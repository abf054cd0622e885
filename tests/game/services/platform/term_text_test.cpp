/*
 * Looks up the game's terms by key and language and checks the table against the keys quoted
 * below, the choice of language, and what is shown when a key or the whole table cannot be read.
 * The table is loaded through `engine::Resources`, whose root and cache are shared by all tests
 * here, as is the content language. The fixture therefore clears the cache before each test, so
 * that loading and the reports of missing terms start afresh. The log is the second result: tests
 * check both the text returned and which problems were reported.
 */
#include "game/services/platform/term_text.hpp"

#include <fstream>

#include "engine/resources/resources.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoLanguageManager;

// Every term key the game's screens, popups and notifications quote.
const std::vector<std::string> kQuotedKeys = {"exit_program",
                                              "setting_popup",
                                              "desc_content_language",
                                              "policy",
                                              "open_source_license",
                                              "terms_service",
                                              "camer_permission_denied",
                                              "alert_button_ok",
                                              "alert_button_cancel",
                                              "fatal_failed_to_connect_to_server",
                                              "network_not_connected",
                                              "external_storage_exceed_for_download",
                                              "local_noti_day1",
                                              "local_noti_day3",
                                              "local_noti_day7",
                                              "local_noti_day14",
                                              "App_Name",
                                              "terms_and_policy",
                                              "check",
                                              "agree_policy",
                                              "agree_terms",
                                              "agree_terms_app",
                                              "read_more",
                                              "gate_title",
                                              "gate_instruction",
                                              "gate_erase",
                                              "gate_wait",
                                              "parents_button",
                                              "parents_title",
                                              "parents_music",
                                              "parents_effects",
                                              "parents_voices",
                                              "parents_limit",
                                              "parents_limit_off",
                                              "parents_minutes",
                                              "parents_captions",
                                              "parents_gentle_runner",
                                              "parents_delete",
                                              "parents_deleted",
                                              "parents_delete_failed",
                                              "parents_delete_what",
                                              "parents_delete_later",
                                              "parents_reminders",
                                              "parents_marketing",
                                              "break_title",
                                              "break_message",
                                              "break_grownups",
                                              "break_rest_today",
                                              "break_new_limit",
                                              "slice_title",
                                              "slice_choose_pizza",
                                              "slice_my_pizzas",
                                              "slice_perfect",
                                              "slice_well_done",
                                              "slice_nice",
                                              "slice_try_again",
                                              "slice_accuracy",
                                              "slice_reach_next"};

// A language added here also needs its code in the list that the first test expects from
// `LanguagesOf`.
const LanguageId kGameLanguages[] = {LanguageId::Korean, LanguageId::English,
                                     LanguageId::Portuguese, LanguageId::Spanish};

// Looking at lead bytes is enough to tell Korean from the other three languages: U+AC00 is EA B0
// 80, while an accented Latin letter such as "é" is C3 A9, and continuation bytes end at BF. The
// range is a little wider than Hangul, since EA already begins at U+A000. The loop variable must
// be unsigned, because as a signed char these bytes would be negative and never match.
bool HasHangul(const std::string& text) {
  // Hangul syllables U+AC00..U+D7A3 start with the UTF-8 bytes EA..ED.
  for (unsigned char c : text)
    if (c >= 0xEA && c <= 0xED) return true;
  return false;
}

class TermTextTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    engine::Resources::ClearCache();  // a fresh table: warnings of earlier tests are forgotten
  }
  // Compares the whole text of a line, so a reworded message counts as zero rather than as a near
  // match.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : ProblemsLogged())
      if (l.text == line) ++n;
    return n;
  }
};

// The table and the list of keys are held to each other: equal sizes, plus every quoted key being
// found, mean that a term added to or dropped from only one side fails.
TEST_F(TermTextTest, EveryQuotedTermHasItsOwnTextInAllFourLanguages) {
  const auto& table = TermText::table();
  EXPECT_EQ(table.keys().size(), kQuotedKeys.size());
  for (const auto& key : kQuotedKeys) {
    // The codes are expected in alphabetical order and as the complete list, so an additional
    // language fails just as a missing one does.
    EXPECT_EQ(table.LanguagesOf(key), (std::vector<std::string>{"en", "es", "ko", "pt"})) << key;
    for (LanguageId language : kGameLanguages) {
      const std::string text = TermText::Get(key, language);
      EXPECT_FALSE(text.empty()) << key;
      // A failed lookup returns the key itself, so a text equal to its key would look like a
      // missing term.
      EXPECT_NE(text, key) << key;
      // Compares two booleans, so it works both ways: Korean text must contain Hangul and the
      // others must not, which catches texts entered under the wrong language.
      EXPECT_EQ(HasHangul(text), language == LanguageId::Korean) << key << ": " << text;
    }
    EXPECT_NE(TermText::Get(key, LanguageId::Portuguese), TermText::Get(key, LanguageId::Korean));
  }
  // The policy texts are read by parents: each language says it in its own words.
  for (const char* key : {"policy", "terms_service", "agree_terms", "read_more"}) {
    EXPECT_NE(TermText::Get(key, LanguageId::Portuguese), TermText::Get(key, LanguageId::English));
    EXPECT_NE(TermText::Get(key, LanguageId::Spanish), TermText::Get(key, LanguageId::English));
    EXPECT_NE(TermText::Get(key, LanguageId::Spanish), TermText::Get(key, LanguageId::Portuguese));
  }
  EXPECT_TRUE(ProblemsLogged().empty());
}

// Without a language argument, `Get` uses the content language at the moment of the call, so a
// change takes effect on the next lookup without reloading the table.
TEST_F(TermTextTest, FollowsTheContentLanguageAndFallsBackToEnglish) {
  const auto& table = TermText::table();
  LumoLanguageManager::SetContentsLanguage(LanguageId::Korean);
  EXPECT_EQ(TermText::Get("alert_button_ok"), table.Find("alert_button_ok", "ko"));
  LumoLanguageManager::SetContentsLanguage(LanguageId::Spanish);
  EXPECT_EQ(TermText::Get("alert_button_ok"), table.Find("alert_button_ok", "es"));
  // Had the Korean and Spanish texts been equal, both checks above would pass even if the language
  // were ignored.
  EXPECT_NE(TermText::Get("alert_button_ok"), TermText::Get("alert_button_ok", LanguageId::Korean));

  // A language the table has no texts for, or one without a code, reads English.
  const auto english = table.Find("setting_popup", "en");
  EXPECT_EQ(TermText::Get("setting_popup", LanguageId::Japanese), english);
  EXPECT_EQ(TermText::Get("setting_popup", LanguageId::Unknown), english);
  // Falling back to English is normal and leaves no report, unlike an unknown key.
  EXPECT_TRUE(ProblemsLogged().empty());
}

// Six lookups of two keys may leave only two lines, one per key, whether or not the language is
// given. The key itself is shown, so a missing term is visible on screen instead of blank.
TEST_F(TermTextTest, AnUnknownKeyShowsItselfAndIsReportedOnce) {
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TermText::Get("popup_title_missing"), "popup_title_missing");
    EXPECT_EQ(TermText::Get("popup_body_missing", LanguageId::Spanish), "popup_body_missing");
  }
  EXPECT_EQ(Count("translations: no term \"popup_title_missing\""), 1);
  EXPECT_EQ(Count("translations: no term \"popup_body_missing\""), 1);
}

TEST_F(TermTextTest, AnUnreadableTableShowsTheKeysUntilItIsReadable) {
  testing_support::TempFolder assets;
  // An output stream does not create folders, so "text" has to exist before the file is written.
  std::filesystem::create_directories(assets.path() / "text");
  // The JSON is cut off before its two closing braces. The unnamed stream is destroyed at the end
  // of the statement, which writes out and closes the file before the table is read.
  std::ofstream(assets.path() / "text/translations.json") << "{\"check\": {\"en\": \"Check\"";
  const auto realRoot = engine::Resources::root();
  engine::Resources::SetRoot(assets.path());
  EXPECT_EQ(TermText::Get("check", LanguageId::English), "check");
  // The repeated lookup is deliberate: one error is expected for both, so the broken table must
  // not be reported on each call.
  EXPECT_EQ(TermText::Get("check", LanguageId::English), "check");
  const auto problems = ProblemsLogged(engine::LogLevel::Error);
  ASSERT_EQ(problems.size(), 1u);
  // `rfind` with position 0 can match only at the start, so this tests the prefix and leaves the
  // parser's own details free to vary.
  EXPECT_EQ(problems[0].text.rfind("translations text/translations: not readable JSON", 0), 0u)
      << problems[0].text;

  // Going back to the real root is enough for the next lookup to find the text, so a failed load
  // must not be remembered as an empty table.
  engine::Resources::SetRoot(realRoot);
  EXPECT_NE(TermText::Get("check", LanguageId::English), "check");
}

}  // namespace
