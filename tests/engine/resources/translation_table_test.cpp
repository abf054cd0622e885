/*
 * Checks how a TranslationTable is parsed, how it looks up texts and how it notices a changed
 * resource. Text() tries the wanted language, then the fallback, and finally answers the key
 * itself, so a caller gets something to show even from an empty table. The lookup and parsing
 * tests work on strings, while the loading tests point the global Resources root at a temporary
 * folder. What gets logged, and how often, is part of the tested behaviour.
 */
#include "engine/resources/translation_table.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "tests/support/engine/temp_folder.hpp"

namespace engine {
namespace {

// The gaps are deliberate: "farewell" exists only in English and "lonely" only in Korean, so
// lookups can be made to miss the first language or both.
constexpr const char* kTerms = R"({
  "greeting": {"ko": "안녕", "en": "Hello", "pt": "Olá"},
  "farewell": {"en": "Bye"},
  "lonely": {"ko": "혼자"}
})";

// Log lines at `level` written since `since`.
std::vector<std::string> Lines(std::size_t since, LogLevel level) {
  std::vector<std::string> out;
  for (const auto& line : Log::Since(since))
    if (line.level == level) out.push_back(line.text);
  return out;
}

TEST(TranslationTableTest, AnswersInTheLanguageThenTheFallbackThenTheKey) {
  const TranslationTable table = TranslationTable::Parse(kTerms, "test");
  // Counted after parsing, so only lines from the lookups are compared.
  const std::size_t start = Log::Count();
  EXPECT_EQ(table.Text("greeting", "pt", "en"), "Olá");
  // Falling back to English is normal and must stay silent.
  EXPECT_EQ(table.Text("greeting", "es", "en"), "Hello");
  EXPECT_EQ(table.Text("farewell", "ko", "en"), "Bye");
  EXPECT_TRUE(Lines(start, LogLevel::Warning).empty());

  // Four failed lookups, but two warnings below: a term is reported the first time it fails, and
  // asking again, even in another language, adds no line. The message for "lonely" therefore names
  // pt, from the first call, and not es.
  EXPECT_EQ(table.Text("lonely", "pt", "en"), "lonely");
  EXPECT_EQ(table.Text("missing", "ko", "en"), "missing");
  EXPECT_EQ(table.Text("missing", "pt", "en"), "missing");
  EXPECT_EQ(table.Text("lonely", "es", "en"), "lonely");
  EXPECT_EQ(Lines(start, LogLevel::Warning),
            (std::vector<std::string>{"translations: term \"lonely\" has no text in pt or en",
                                      "translations: no term \"missing\""}));

  EXPECT_EQ(table.Find("greeting", "ko"), "안녕");
  // Find() looks in the one language given, with no fallback and no key as a substitute.
  EXPECT_EQ(table.Find("greeting", "es"), std::nullopt);
  // Sorted, not in file order: "greeting" comes first in the text. The languages below follow the
  // same rule.
  EXPECT_EQ(table.keys(), (std::vector<std::string>{"farewell", "greeting", "lonely"}));
  EXPECT_EQ(table.LanguagesOf("greeting"), (std::vector<std::string>{"en", "ko", "pt"}));
}

// Broken JSON or a list at the top yields an empty table, while a bad term or text costs only
// itself. Each case must log exactly one error.
TEST(TranslationTableTest, MalformedTextIsReportedAndWhatCanBeReadIsKept) {
  struct Case {
    const char* name;
    const char* json;
    std::vector<std::string> keys;
    const char* error;  // the start of the one error line
  };
  const Case cases[] = {
      {"not JSON", R"({"greeting": {"en": "Hello")", {}, "translations bad: not readable JSON: "},
      {"a number no double holds",
       R"({"greeting": {"en": 1e400}})",
       {},
       "translations bad: not readable JSON: "},
      {"a list",
       R"(["greeting"])",
       {},
       "translations bad: expected an object of terms, found array"},
      {"term not an object",
       R"({"a": "A", "b": {"en": "B"}})",
       {"b"},
       "translations bad: term \"a\" is not an object of texts by language"},
      {"text not a string",
       R"({"a": {"en": 3, "ko": "에이"}})",
       {"a"},
       "translations bad: term \"a\" in \"en\" is not a text"},
  };
  for (const Case& c : cases) {
    const std::size_t start = Log::Count();
    const TranslationTable table = TranslationTable::Parse(c.json, "bad");
    EXPECT_EQ(table.keys(), c.keys) << c.name;
    const auto errors = Lines(start, LogLevel::Error);
    // An ASSERT, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    // rfind with position 0 is a starts-with test. The rest of the line, such as the parser's own
    // message, is left open.
    EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << c.name << ": " << errors[0];
    EXPECT_EQ(table.Text("greeting", "en", "en"), "greeting") << c.name;
  }
  // The unusable English entry counts as absent, so the lookup moves on to the Korean one.
  EXPECT_EQ(
      TranslationTable::Parse(R"({"a": {"en": 3, "ko": "에이"}})", "bad").Text("a", "en", "ko"),
      "에이");
}

class TranslationTableLoadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The root is shared by the whole process, so it is remembered here and put back in TearDown
    // for the tests that follow.
    previousRoot_ = Resources::root();
    Resources::SetRoot(assets_.path());
  }
  void TearDown() override { Resources::SetRoot(previousRoot_); }
  // Replaces the whole file. The temporary stream closes at the end of its statement, so the text
  // is on disk before the next Load().
  void Write(const std::string& text) {
    std::filesystem::create_directories(assets_.path() / "text");
    std::ofstream(assets_.path() / "text/translations.json", std::ios::binary) << text;
  }
  testing_support::TempFolder assets_;
  std::filesystem::path previousRoot_;
};

TEST_F(TranslationTableLoadTest, ReadsTheTextResourceAndNoticesWhenItChanges) {
  const std::size_t start = Log::Count();
  // A missing resource is an error in the log but still gives a usable, empty table.
  const TranslationTable absent = TranslationTable::Load();
  EXPECT_TRUE(absent.empty());
  EXPECT_EQ(Lines(start, LogLevel::Error),
            (std::vector<std::string>{"translations text/translations: no such text resource"}));
  EXPECT_EQ(absent.Text("greeting", "en", "en"), "greeting");

  Write(kTerms);
  // Resources keeps what it has read, so a change on disk goes unseen until the cache is cleared.
  Resources::ClearCache();
  // A table loaded from nothing also goes stale once the file appears, so a caller that polls
  // Stale() picks it up.
  EXPECT_TRUE(absent.Stale());
  const TranslationTable loaded = TranslationTable::Load();
  EXPECT_FALSE(loaded.Stale());
  EXPECT_EQ(loaded.Text("greeting", "ko", "en"), "안녕");

  Write(R"({"greeting": {"ko": "반가워"}})");
  EXPECT_FALSE(loaded.Stale());  // the cached resource still reads the same
  Resources::ClearCache();
  // Stale() only reports the change; the loaded table keeps its old texts and a new Load() fetches
  // the new ones.
  EXPECT_TRUE(loaded.Stale());
  EXPECT_EQ(TranslationTable::Load().Text("greeting", "ko", "en"), "반가워");
}

}  // namespace
}  // namespace engine
