// One entry of the preference file that cannot be read costs that entry only: the
// others load (the terms agreement among them), a warning names the key, and the entry's
// text is kept beside the file exactly as it was.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/engine/prefs/prefs_test_support.hpp"

namespace engine {
namespace {

using prefs_test::ReadBytes;
using prefs_test::TestFolder;
using prefs_test::WriteBytes;

// The key is the text the warning puts between quotes, which is not always the raw name: the byte
// 0xff in a name is expected back as the four characters \xff.
struct BadEntryCase {
  const char* name;
  std::string key;    // as the warning names it
  std::string entry;  // `"key": value`, as written in the file
};

// The bad entry sits between two good ones, so its end must be found for the second.
std::string FileAround(const std::string& entry) {
  // The entry goes in unchanged and gets its comma here, so a case supplies neither the comma nor
  // outer braces.
  return "{\"format\": 1, \"values\": {\n"
         "  \"policy_agree\": {\"type\": \"int\", \"value\": 1},\n  " +
         entry +
         ",\n"
         "  \"volume\": {\"type\": \"float\", \"value\": 0.5}\n}}\n";
}

class BadEntryTest : public ::testing::TestWithParam<BadEntryCase> {};

TEST_P(BadEntryTest, IsLeftOutAloneAndKeptBesideTheFile) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  const BadEntryCase& bad = GetParam();
  WriteBytes(file, FileAround(bad.entry));

  // Marks the log's length before the load, so that lines from earlier tests are not counted.
  const std::size_t logBefore = Log::Count();
  {
    // Nothing here calls Save(), so the rewrite that the second load relies on must come from the
    // store itself by the time this block ends.
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("policy_agree"), 1);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_EQ(store.Snapshot().size(), 2u);
    EXPECT_TRUE(folder.FilesStartingWith("prefs.json.unreadable-").empty());

    // Exactly one warning is allowed: a reader that lost its place in the bad entry and stumbled
    // again further on would log more.
    int warnings = 0;
    for (const auto& line : Log::Since(logBefore)) {
      EXPECT_LT(line.level, LogLevel::Error) << line.text;
      if (line.level == LogLevel::Warning) {
        ++warnings;
        EXPECT_NE(line.text.find("'" + bad.key + "'"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("prefs.json.skipped-"), std::string::npos) << line.text;
      }
    }
    EXPECT_EQ(warnings, 1);

    const auto kept = folder.FilesStartingWith("prefs.json.skipped-");
    ASSERT_EQ(kept.size(), 1u);
    const std::string keptText = ReadBytes(kept[0]);
    EXPECT_NE(keptText.find(bad.entry), std::string::npos) << keptText;
    // Finding the bad entry is not enough, as a copy of the whole file would pass that too. The
    // good neighbour must be absent.
    EXPECT_EQ(keptText.find("policy_agree"), std::string::npos) << keptText;
  }
  // Rewritten without it, the file reads whole the next time and nothing more is set aside.
  const std::size_t reloadLog = Log::Count();
  PreferenceStore again(file);
  EXPECT_EQ(again.GetInt("policy_agree"), 1);
  EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning, reloadLog), 0u);
  // Still the one file from the first load, so the second load set nothing aside.
  EXPECT_EQ(folder.FilesStartingWith("prefs.json.skipped-").size(), 1u);
}

// Entries with backslashes to be read by the parser are raw strings; those that need real bytes or
// a real line break are ordinary literals. 1e400 is valid JSON but exceeds the largest double,
// about 1.8e308. The byte 0xc3 opens a two-byte UTF-8 sequence that 0x28 cannot finish. NestedJunk
// hides closing brackets inside a string, where they must not count, and the 100000 open brackets
// would exhaust the stack of a reader that recursed once per level. The case names become test
// names, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Entries, BadEntryTest,
    ::testing::Values(
        BadEntryCase{"FloatBeyondEveryDouble", "music",
                     R"("music": {"type": "float", "value": 1e400})"},
        BadEntryCase{"IntBeyondEveryDouble", "stage",
                     R"("stage": {"type": "int", "value": -1e400})"},
        BadEntryCase{"IntAsText", "stage", R"("stage": {"type": "int", "value": "12"})"},
        BadEntryCase{"UnknownType", "captions", R"("captions": {"type": "bool", "value": true})"},
        BadEntryCase{"BareWord", "stage", R"("stage": tru)"},
        BadEntryCase{"NumberWithLeadingZero", "stage", R"("stage": {"type": "int", "value": 012})"},
        BadEntryCase{"LoneSurrogateEscape", "name",
                     R"("name": {"type": "string", "value": "pizza \ud800"})"},
        BadEntryCase{"EscapeWithoutHexDigits", "name",
                     R"("name": {"type": "string", "value": "\uZZZZ"})"},
        BadEntryCase{"BytesThatAreNotUtf8", "name",
                     "\"name\": {\"type\": \"string\", \"value\": \"\xc3\x28\"}"},
        BadEntryCase{"LineBreakInsideText", "name",
                     "\"name\": {\"type\": \"string\", \"value\": \"two\nlines\"}"},
        BadEntryCase{"NameThatIsNotUtf8", "na\\xffme",
                     "\"na\xffme\": {\"type\": \"int\", \"value\": 3}"},
        BadEntryCase{"NameWithBrokenEscape", "\\ud800", R"("\ud800": {"type": "int", "value": 3})"},
        BadEntryCase{"NestedJunk", "stage",
                     R"("stage": {"type": "int", "value": {"a": [1, {"b": [[], "]}"]}]}})"},
        BadEntryCase{"NestedFarTooDeep", "stage",
                     "\"stage\": " + std::string(100000, '[') + std::string(100000, ']')}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(BadEntryTest, EachLoadKeepsItsOwnCopyOfWhatItSkipped) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  // The two loads follow each other at once, so the second copy needs a name of its own even if
  // the clock has barely moved.
  for (const char* value : {"1e400", "2e400"}) {
    WriteBytes(file,
               FileAround(std::string(R"("music": {"type": "float", "value": )") + value + "}"));
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("policy_agree"), 1);
  }
  const auto kept = folder.FilesStartingWith("prefs.json.skipped-");
  ASSERT_EQ(kept.size(), 2u);
  // Joined before searching, because the order in which the folder lists the two copies does not
  // matter.
  std::string both = ReadBytes(kept[0]) + ReadBytes(kept[1]);
  EXPECT_NE(both.find("1e400"), std::string::npos);
  EXPECT_NE(both.find("2e400"), std::string::npos);
}

}  // namespace
}  // namespace engine
