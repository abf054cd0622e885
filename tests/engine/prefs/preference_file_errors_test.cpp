/*
 * Checks what the preference store does when its file cannot be read as a whole, when single
 * entries have the wrong shape, and when a save cannot be written. Each test prepares a fresh
 * folder, lets a store load from or save into it, then judges the result by the files left behind,
 * the log lines added since a remembered count, and usually a second store that loads the same
 * path. An unreadable file is moved aside and the store starts empty, while a bad entry costs only
 * itself. A failed save answers false, keeps the values in memory and is tried again later.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "tests/engine/prefs/prefs_test_support.hpp"

namespace engine {
namespace {

using prefs_test::ReadBytes;
using prefs_test::TestFolder;
using prefs_test::WaitUntil;
using prefs_test::WriteBytes;

// The smallest complete file: a format number and one typed entry. Several bad contents below are
// made by cutting it or adding to it.
const char kGoodFile[] = R"({"format":1,"values":{"volume":{"type":"int","value":5}}})";

// Both texts must stand in the same error line; two lines with one text each do not count, nor
// does a warning.
bool AnyLineMentionsBoth(std::size_t since, const std::string& a, const std::string& b) {
  for (const auto& line : Log::Since(since))
    if (line.level == LogLevel::Error && line.text.find(a) != std::string::npos &&
        line.text.find(b) != std::string::npos)
      return true;
  return false;
}

// The contents are a std::string because they may hold zero bytes, which would end a plain C
// string early.
struct UnreadableCase {
  const char* name;
  std::string bytes;
};

class UnreadableFileTest : public ::testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableFileTest, IsMovedAsideLoggedAndTheStoreStartsEmpty) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  const std::string original = GetParam().bytes;
  WriteBytes(file, original);

  const std::size_t logBefore = Log::Count();
  {
    PreferenceStore store(file);
    EXPECT_TRUE(store.Snapshot().empty());
    const auto aside = folder.FilesStartingWith("prefs.json.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    // The whole name has to match, so the first file set aside gets nothing after its digits.
    EXPECT_TRUE(std::regex_match(aside[0].filename().string(),
                                 std::regex(R"(prefs\.json\.unreadable-\d{8}-\d{6})")))
        << aside[0];
    EXPECT_TRUE(AnyLineMentionsBoth(logBefore, file.string(), aside[0].string()));
    // The file was moved and not copied, so the path is free for the next save.
    EXPECT_FALSE(std::filesystem::exists(file));

    // Saving must create a new file at the old path and leave the one set aside untouched.
    store.SetInt("volume", 8);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadBytes(aside[0]), original);
  }
  EXPECT_EQ(PreferenceStore(file).GetInt("volume"), 8);
  // Looked up again after the reload: the newly saved file was readable, so there is still just
  // one file aside.
  const auto aside = folder.FilesStartingWith("prefs.json.unreadable-");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(aside[0]), original);
}

// A std::string copy, for substr and +. It stands above the cases that use it because globals in
// one file are initialised in order.
const std::string kGood = kGoodFile;

// These break the file's frame, so there is no telling where its entries are or what they mean: no
// JSON object at the top, a format other than the number 1, values that are no object, or brackets
// and strings that do not close. In BracketsThatDoNotPair, "[5}" closes with the wrong kind, so
// the end of the entry cannot be found. BinaryGarbage passes its length, 11, because the literal
// starts with a zero byte and would otherwise come out empty.
INSTANTIATE_TEST_SUITE_P(
    BadContents, UnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"Empty", ""}, UnreadableCase{"Whitespace", " \n\t"},
        UnreadableCase{"Truncated", kGood.substr(0, kGood.size() / 2)},
        UnreadableCase{"NotJson", "volume=5"},
        UnreadableCase{"BinaryGarbage", std::string("\x00\xff\x13\x37\xfe\x00pizza", 11)},
        UnreadableCase{"TrailingGarbage", kGood + "}"}, UnreadableCase{"TopLevelArray", "[1,2,3]"},
        UnreadableCase{"TopLevelNull", "null"}, UnreadableCase{"NoFormat", R"({"values":{}})"},
        UnreadableCase{"FormatAsText", R"({"format":"1","values":{}})"},
        UnreadableCase{"UnknownFormat", R"({"format":2,"values":{}})"},
        UnreadableCase{"NoValues", R"({"format":1})"},
        UnreadableCase{"ValuesAsArray", R"({"format":1,"values":[]})"},
        UnreadableCase{"BracketsThatDoNotPair",
                       R"({"format":1,"values":{"volume":{"type":"int","value":[5}}}})"},
        UnreadableCase{"StringThatNeverEnds", R"({"format":1,"values":{"name":"cheese}})"},
        UnreadableCase{"ValuesNotSeparated",
                       R"({"format":1,"values":{"a":{"type":"int","value":1} "b":2}})"}),
    [](const auto& instance) { return std::string(instance.param.name); });

TEST(UnreadableFileTest, RepeatedUnreadableFilesNeverReplaceEachOther) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  const std::vector<std::string> contents = {"first {", "second [", "third \x01"};
  // The passes can fall within one second, so a name made from the time alone could repeat and the
  // move would replace an earlier file.
  for (const auto& bytes : contents) {
    WriteBytes(file, bytes);
    PreferenceStore store(file);
  }
  const auto aside = folder.FilesStartingWith("prefs.json.unreadable-");
  ASSERT_EQ(aside.size(), contents.size());
  std::vector<std::string> kept;
  for (const auto& path : aside) kept.push_back(ReadBytes(path));
  // The folder's order is not relied on. The contents are listed in alphabetical order, so the
  // sorted copies compare directly.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, contents);
}

TEST(PreferenceFileTest, EntriesOfTheWrongShapeAreSkippedAndTheRestKept) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  // Four good entries and eleven bad ones. 99999999999 is beyond a 32-bit int, whose largest value
  // is 2147483647, and 1e300 fits a double but not a float, which ends near 3.4e38. A float
  // written as the integer 3 is accepted.
  WriteBytes(file, R"({"format": 1, "values": {
    "good-int": {"type": "int", "value": -12},
    "good-float": {"type": "float", "value": 0.5},
    "good-float-from-integer": {"type": "float", "value": 3},
    "good-string": {"type": "string", "value": "치즈"},
    "int-as-text": {"type": "int", "value": "12"},
    "int-with-fraction": {"type": "int", "value": 1.5},
    "int-too-big": {"type": "int", "value": 99999999999},
    "float-too-big": {"type": "float", "value": 1e300},
    "float-as-word": {"type": "float", "value": "lots"},
    "string-as-number": {"type": "string", "value": 3},
    "unknown-type": {"type": "bool", "value": true},
    "type-not-text": {"type": 1, "value": 1},
    "no-type": {"value": 1},
    "no-value": {"type": "int"},
    "not-an-object": 5
  }})");
  constexpr std::size_t kBadEntries = 11;

  const std::size_t logBefore = Log::Count();
  PreferenceStore store(file);
  EXPECT_EQ(Log::CountAtLeast(LogLevel::Error, logBefore), 0u);
  // One warning for each bad entry, and by the check above no error, since the file itself is
  // usable.
  EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning, logBefore), kBadEntries);
  for (const auto& line : Log::Since(logBefore)) {
    if (line.level == LogLevel::Warning) {
      EXPECT_NE(line.text.find(file.string()), std::string::npos) << line.text;
    }
  }
  EXPECT_EQ(store.Snapshot().size(), 4u);
  EXPECT_EQ(store.GetInt("good-int"), -12);
  EXPECT_EQ(store.GetFloat("good-float"), 0.5f);
  EXPECT_EQ(store.GetFloat("good-float-from-integer"), 3.0f);
  EXPECT_EQ(store.GetString("good-string"), "치즈");
  EXPECT_TRUE(folder.FilesStartingWith("prefs.json.unreadable-").empty());
}

// Each case breaks a different step of a write: making the folder, creating the
// temporary file, renaming it over the old one.
struct WriteFailureCase {
  const char* name;
  std::string fileName;
  std::function<void(const TestFolder&)> block;
};

class WriteFailureTest : public ::testing::TestWithParam<WriteFailureCase> {};

TEST_P(WriteFailureTest, SaveAnswersFalseLogsAndKeepsTheValues) {
  TestFolder folder;
  const auto file = folder / GetParam().fileName;
  PreferenceStore store(file);
  // The obstacle is put up after the store has loaded, so the load meets an empty folder and only
  // the save runs into it.
  GetParam().block(folder);
  store.SetString("name", "하늘");

  const std::size_t logBefore = Log::Count();
  EXPECT_FALSE(store.Save());
  EXPECT_TRUE(AnyLineMentionsBoth(logBefore, file.string(), "could not save"));
  EXPECT_EQ(store.GetString("name"), "하늘");
  std::error_code ec;
  // Asks for a regular file and not for mere existence, because in one case a folder has been put
  // at that very name.
  EXPECT_FALSE(std::filesystem::is_regular_file(file.string() + ".tmp", ec))
      << "a failed write left its temporary file behind";
}

INSTANTIATE_TEST_SUITE_P(Blocked, WriteFailureTest,
                         ::testing::Values(WriteFailureCase{"FolderIsAFile", "settings/prefs.json",
                                                            [](const TestFolder& f) {
                                                              // A file named "settings" stands where the parent
                                                              // folder has to be, so the folder cannot be made.
                                                              WriteBytes(f / "settings", "a file");
                                                            }},
                                           WriteFailureCase{"TemporaryNameIsAFolder", "prefs.json",
                                                            [](const TestFolder& f) {
                                                              // The inner "x" keeps the folder from being empty,
                                                              // so a plain remove cannot clear the name.
                                                              std::filesystem::create_directories(
                                                                  f / "prefs.json.tmp" / "x");
                                                            }},
                                           WriteFailureCase{"TargetIsAFolder", "prefs.json",
                                                            [](const TestFolder& f) {
                                                              // A file cannot be renamed over a folder. The
                                                              // temporary file has been written by then, so this
                                                              // case shows whether it is cleaned up.
                                                              std::filesystem::create_directories(
                                                                  f / "prefs.json" / "x");
                                                            }}),
                         [](const auto& instance) { return std::string(instance.param.name); });

TEST(PreferenceFileTest, APlantedLinkAtTheTemporaryNameIsNeverWrittenThrough) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  const auto victim = folder / "someone-elses-file";
  WriteBytes(victim, "not the game's to write");
  // Opening the temporary name in the ordinary way would follow the link and overwrite the victim.
  std::filesystem::create_symlink(victim, folder / "prefs.json.tmp");

  PreferenceStore store(file);
  store.SetInt("volume", 4);
  ASSERT_TRUE(store.Save());

  EXPECT_EQ(ReadBytes(victim), "not the game's to write");
  EXPECT_FALSE(std::filesystem::is_symlink(file));
  // symlink_status looks at the name itself; plain exists() would follow a link and miss one whose
  // target is gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder / "prefs.json.tmp")));
  EXPECT_EQ(PreferenceStore(file).GetInt("volume"), 4);
}

TEST(PreferenceFileTest, AStaleTemporaryFileIsReplacedNotAppendedTo) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  // Far longer than the new contents, so writing over it without truncating would leave a tail of
  // x's. No key or word in the saved file contains that letter.
  WriteBytes(folder / "prefs.json.tmp", std::string(4096, 'x'));

  PreferenceStore store(file);
  store.SetInt("volume", 2);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("volume"), 2);
  EXPECT_EQ(ReadBytes(file).find('x'), std::string::npos);
}

TEST(PreferenceFileTest, ReadOnlyFolderFailsTheSave) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TestFolder folder;
  const auto file = folder / "prefs.json";
  PreferenceStore store(file);
  store.SetInt("volume", 6);
  namespace fs = std::filesystem;
  fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::remove);
  const std::size_t logBefore = Log::Count();
  const bool saved = store.Save();
  // The permission comes back before anything is checked, so the folder can be written and deleted
  // again however the checks turn out.
  fs::permissions(folder.path(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(AnyLineMentionsBoth(logBefore, file.string(), "could not save"));
}

TEST(PreferenceFileTest, FailedWriteIsRetriedOnceTheFolderIsWritable) {
  TestFolder folder;
  const auto blocker = folder / "settings";
  const auto file = blocker / "prefs.json";
  WriteBytes(blocker, "a file where the folder should be");
  PreferenceStore store(file);
  store.SetInt("volume", 6);
  ASSERT_FALSE(store.Save());

  // With the blocking file gone, the retry has to create the folder as well as the file. The
  // condition tests for the file first, so no second store is opened on a missing path.
  std::filesystem::remove(blocker);
  // No Save(): the store must still know the value is unwritten and try again by itself.
  EXPECT_TRUE(WaitUntil(
      [&] { return std::filesystem::exists(file) && PreferenceStore(file).GetInt("volume") == 6; },
      std::chrono::milliseconds(5000)));
}

TEST(PreferenceFileTest, NewFolderIsCreated) {
  TestFolder folder;
  // Two levels are missing, so creating only the last folder would not do.
  const auto file = folder / "deep" / "er" / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_EQ(PreferenceStore(file).GetInt("level"), 3);
}

}  // namespace
}  // namespace engine
