/*
 * Checks that StringUtils::CombinStringWithNewline puts a line break between neighbouring lines
 * and none after the last. Calling it with no lines is treated as a mistake, answered with empty
 * text and one log line.
 */
#include "game/services/platform/string_utils.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.hpp"

namespace {

std::vector<std::string> LogTextSince(std::size_t mark) {
  std::vector<std::string> texts;
  for (const auto& line : engine::Log::Since(mark)) texts.push_back(line.text);
  return texts;
}

TEST(CombineLines, JoinedByLineBreaksWithNoneAtTheEnd) {
  struct Case {
    std::vector<std::string> lines;
    std::string expected;
  };
  // Empty lines still count: {"", ""} gives one break, while {""} gives empty text without the log
  // line that an empty list causes.
  const std::vector<Case> cases = {
      {{"Margherita"}, "Margherita"}, {{""}, ""},       {{"a", "b"}, "a\nb"},
      {{"a", "", "c"}, "a\n\nc"},     {{"", ""}, "\n"}, {{"two\nlines", "x"}, "two\nlines\nx"},
  };
  const std::size_t mark = engine::Log::Count();
  for (const auto& c : cases)
    EXPECT_EQ(StringUtils::CombinStringWithNewline(c.lines), c.expected) << c.expected;
  EXPECT_TRUE(LogTextSince(mark).empty());
}

TEST(CombineLines, NoLinesGiveEmptyTextAndALogLine) {
  const std::vector<std::string> none;
  // Both forms of nothing are tried: a span over an empty vector and a default span, whose data
  // pointer is null.
  for (const std::span<const std::string> lines :
       {std::span<const std::string>(none), std::span<const std::string>()}) {
    const std::size_t mark = engine::Log::Count();
    EXPECT_EQ(StringUtils::CombinStringWithNewline(lines), "");
    EXPECT_EQ(LogTextSince(mark), std::vector<std::string>{"[Exception] params null or empty"});
  }
}

}  // namespace
