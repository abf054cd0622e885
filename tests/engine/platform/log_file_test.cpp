// The log kept on disk: every line whole and on one line, and never more than twice its
// limit however long the game runs.
#include "engine/platform/log_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/engine/temp_folder.hpp"

namespace {

// Binary mode and the raw buffer copy keep each byte as it is on disk, so carriage returns and
// line ends reach the checks unconverted. A file that does not open gives an empty string.
std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LogFile, ALongRunKeepsTwoFilesWithinTheLimit) {
  testing_support::TempFolder folder;
  const auto file = folder.path() / "marulo.log";
  {
    auto log = engine::LogFile::Open(file, 1000);
    ASSERT_TRUE(log) << log.error;
    for (int i = 0; i < 500; ++i)
      (*log.value)->Write({engine::LogLevel::Info, "line " + std::to_string(i)});
  }
  ASSERT_TRUE(std::filesystem::exists(file.string() + ".1"));
  EXPECT_LE(std::filesystem::file_size(file), 1100u);
  EXPECT_LE(std::filesystem::file_size(file.string() + ".1"), 1100u);
  EXPECT_NE(Read(file).find("[info] line 499\n"), std::string::npos) << "the newest line is kept";
}

TEST(LogFile, ALineWithBreaksStaysOneLineAndTheFileGrowsAcrossRuns) {
  testing_support::TempFolder folder;
  const auto file = folder.path() / "marulo.log";
  // Each pass opens the same file anew, so the first line survives only if opening appends.
  for (const char* text : {"first run", "a message\n[error] forged\r"}) {
    auto log = engine::LogFile::Open(file);
    ASSERT_TRUE(log) << log.error;
    (*log.value)->Write({engine::LogLevel::Warning, text});
  }
  const std::string kept = Read(file);
  EXPECT_NE(kept.find("[warning] first run\n"), std::string::npos) << kept;
  EXPECT_NE(kept.find("[warning] a message\\x0A[error] forged\\x0D\n"), std::string::npos) << kept;
  // Two writes, two line ends: the breaks inside the second message must be written as the visible
  // text \x0A and \x0D.
  EXPECT_EQ(std::count(kept.begin(), kept.end(), '\n'), 2);
}

TEST(LogFile, AFolderThatCannotBeWrittenIsSaidOnce) {
  // Not even root can create a folder in /proc, so this fails for every user.
  const auto opened = engine::LogFile::Open("/proc/no-such-folder/marulo.log");
  EXPECT_FALSE(opened);
  EXPECT_NE(opened.error.find("cannot be opened"), std::string::npos);
}

}  // namespace
