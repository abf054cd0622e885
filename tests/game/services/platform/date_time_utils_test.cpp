/*
 * Covers the conversions between seconds, clock text and DateTime, and the setters that move a
 * DateTime to another time or day. Play time is checked in both directions from one table, then
 * with odd input that either gives -1 or throws. The date-time tests take a mark of the log first
 * and compare what was written after it, since a failed conversion there logs and returns a
 * fallback instead of throwing.
 */
#include "game/services/platform/date_time_utils.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstddef>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/log.hpp"

using engine::DateTime;
using engine::DateTimeKind;

namespace engine {
// gtest finds PrintTo by argument-dependent lookup, so it has to stand in DateTime's own namespace
// to be used in failure messages.
static void PrintTo(const DateTime& value, std::ostream* out) {
  *out << value.Format("yyyy-MM-dd HH:mm:ss.fff").value_or("?");
}
}  // namespace engine

namespace {

// The mark is the value of Log::Count() taken before the call under test, so lines logged by
// earlier tests don't count.
std::vector<std::string> LogTextSince(std::size_t mark) {
  std::vector<std::string> texts;
  for (const auto& line : engine::Log::Since(mark)) texts.push_back(line.text);
  return texts;
}

// Dereferences the result without a check, so the parts must form a real date.
DateTime At(int year, int month, int day, int hour, int minute, int second) {
  return *DateTime::FromParts(year, month, day, hour, minute, second, DateTimeKind::Local);
}

// ---- Play time as text ----------------------------------------------------------------

struct SecondsAndText {
  int seconds;
  const char* text;
};

// Hours appear from 3600 upwards: 3661 is 1 h, 1 min and 1 s. Negative values stay in minutes and
// seconds, and both parts carry the sign: -3661 is -61 minutes and -1 second. INT_MAX is 596523
// hours with 847 seconds left, which is 14:07.
const std::vector<SecondsAndText> kTimeTexts = {
    {0, "00:00"},          {7, "00:07"},
    {59, "00:59"},         {60, "01:00"},
    {3599, "59:59"},       {3600, "01:00:00"},
    {3661, "01:01:01"},    {86399, "23:59:59"},
    {360000, "100:00:00"}, {INT_MAX, "596523:14:07"},
    {-1, "00:-01"},        {-61, "-01:-01"},
    {-3661, "-61:-01"},    {INT_MIN, "-35791394:-08"},
};

TEST(PlayTimeText, SecondsAreShownAsMinutesOrHours) {
  for (const auto& c : kTimeTexts)
    EXPECT_EQ(DateTimeUtils::ConvertTimeSecondsToText(c.seconds), c.text) << c.seconds;
}

// Signed parts are simply added up, so "-01:-01" is -60 - 1 = -61, and the whole table can be read
// backwards.
TEST(PlayTimeText, ShownTextReadsBackToTheSameSeconds) {
  for (const auto& c : kTimeTexts)
    EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds(c.text), c.seconds) << c.text;
}

TEST(PlayTimeText, TextIsReadAsHoursMinutesSecondsOrMinutesSeconds) {
  struct Case {
    std::optional<std::string_view> text;
    int seconds;
  };
  // Exactly three parts are hours, minutes and seconds; with two, or with more than three, the
  // first two are minutes and seconds. So "1:2:3:4" is 60 + 2 = 62, and the x in the four-part
  // "1:2:x:" is not looked at. White space around a part is ignored and each part may have its own
  // sign: "+1:-30" is 60 - 30 = 30. Text without a colon gives -1.
  const std::vector<Case> cases = {
      {"01:01:01", 3661}, {"02:30", 150}, {"1:2:3:4", 62},    {"1:2:x:", 62},     {"0:0:0", 0},
      {" 1 : 30 ", 90},   {"+1:-30", 30}, {"-1:30", -30},     {"\t2\n:\r5", 125}, {"007:08", 428},
      {"90", -1},         {"", -1},       {std::nullopt, -1}, {"one two", -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds(c.text), c.seconds)
        << c.text.value_or("<absent>");
}

TEST(PlayTimeText, PartsThatAreNotIntegersThrow) {
  // "1:2:x" throws where "1:2:x:" above does not: with three parts the x is the seconds and has to
  // be read.
  for (const char* text : {"ab:30", "1:", ":30", ":", "1.5:30", "1:30s", "1:2:x", "--1:3", "+-1:3",
                           "- 1:3", " :3", "1 2:3", "0x1:3", "1::3", "1e2:3"})
    EXPECT_THROW((void)DateTimeUtils::ConvertTextToTimeSeconds(text), std::invalid_argument)
        << text;
}

// Either a single part or the total can be too large. In "596524:00:00" each part fits an int, but
// 596524 * 3600 = 2147486400 exceeds 2147483647. The two checks after the loop sit exactly on the
// limits and must still pass.
TEST(PlayTimeText, NumbersBeyondAnIntThrow) {
  for (const char* text : {"2147483648:0:0", "0:-2147483649", "99999999999999999999:0",
                           "596524:00:00", "35791395:00", "-35791395:00"})
    EXPECT_THROW((void)DateTimeUtils::ConvertTextToTimeSeconds(text), std::out_of_range) << text;
  EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds("0:2147483647"), INT_MAX);
  EXPECT_EQ(DateTimeUtils::ConvertTextToTimeSeconds("0:0:-2147483648"), INT_MIN);
}

// ---- Date-times as text ---------------------------------------------------------------

TEST(DateTimeText, FormatsAndParses) {
  const DateTime t = At(2024, 3, 5, 17, 45, 10);
  const std::size_t mark = engine::Log::Count();
  EXPECT_EQ(DateTimeUtils::ConvertDateTimeToText(t, "yyyy-MM-dd HH:mm:ss"), "2024-03-05 17:45:10");
  EXPECT_EQ(DateTimeUtils::ConvertTextToDateTime("20240305174510", "yyyyMMddHHmmss"), t);
  EXPECT_TRUE(LogTextSince(mark).empty());
}

TEST(DateTimeText, RefusedFormatLogsAndGivesEmptyText) {
  const DateTime t = At(2024, 3, 5, 17, 45, 10);
  const std::size_t mark = engine::Log::Count();
  EXPECT_EQ(DateTimeUtils::ConvertDateTimeToText(t, "yyyy-MM-dd hh"), "");
  // The expected line is built from the error that TryFormat itself reports, so rewording that
  // error does not break the test. The last check still requires the refused "hh" to be named.
  const std::vector<std::string> expected = {"[Exception] ConvertDateTimeToText :" +
                                             t.TryFormat("yyyy-MM-dd hh").error};
  EXPECT_EQ(LogTextSince(mark), expected);
  EXPECT_NE(expected[0].find("\"hh\""), std::string::npos) << expected[0];
}

TEST(DateTimeText, UnreadableTextLogsAndGivesTheCurrentUtcTime) {
  for (const char* text : {"20230230", "2024030", "20240305x", ""}) {
    const std::size_t mark = engine::Log::Count();
    // The fallback is the clock's present time, which can't be known in advance, so it is held
    // between a reading before the call and one after it.
    const DateTime before = DateTime::UtcNow();
    const DateTime result = DateTimeUtils::ConvertTextToDateTime(text, "yyyyMMdd");
    const DateTime after = DateTime::UtcNow();
    EXPECT_LE(before, result) << text;
    EXPECT_LE(result, after) << text;
    EXPECT_EQ(result.Kind(), DateTimeKind::Utc);
    const std::vector<std::string> expected = {"[Exception] ConvertTextToDateTime :" +
                                               DateTime::TryParseExact(text, "yyyyMMdd").error};
    EXPECT_EQ(LogTextSince(mark), expected);
  }
}

// ---- Moving a date-time ---------------------------------------------------------------

TEST(MoveDateTime, SetsTheTimeOfDayWithPartsClamped) {
  struct Case {
    DateTime base;
    int hour, min, sec;
    DateTime expected;
  };
  // The 123 milliseconds are there to be lost: setting the time of day must leave none over.
  const DateTime base = At(2024, 3, 5, 17, 45, 0).AddTicks(123 * DateTime::kTicksPerMillisecond);
  const std::vector<Case> cases = {
      {base, 9, 0, 0, At(2024, 3, 5, 9, 0, 0)},
      {base, 30, 75, -5, At(2024, 3, 5, 23, 59, 0)},
      {base, -1, -1, -1, At(2024, 3, 5, 0, 0, 0)},
      {base, 23, 59, 59, At(2024, 3, 5, 23, 59, 59)},
      {base, INT_MAX, INT_MIN, 7, At(2024, 3, 5, 23, 0, 7)},
      {At(2024, 2, 29, 1, 2, 3), 12, 30, 45, At(2024, 2, 29, 12, 30, 45)},
      {At(999, 12, 31, 0, 0, 0), 6, 0, 0, At(999, 12, 31, 6, 0, 0)},
  };
  const std::size_t mark = engine::Log::Count();
  for (const auto& c : cases) {
    const DateTime moved = DateTimeUtils::SetHWSDateTime(c.base, c.hour, c.min, c.sec);
    EXPECT_EQ(moved, c.expected) << c.hour << ":" << c.min << ":" << c.sec;
    EXPECT_EQ(moved.Millisecond(), 0);
  }
  EXPECT_TRUE(LogTextSince(mark).empty());
}

TEST(MoveDateTime, SetsTheDayKeepingTheTimeOfDay) {
  struct Case {
    int year, month, day;
    DateTime expected;
  };
  const DateTime base = At(2021, 7, 9, 17, 45, 10).AddTicks(250 * DateTime::kTicksPerMillisecond);
  // Years are held to 1000..9999 and months to 1..12, and the day is then held to the length of
  // the resulting month. That order matters: day 31 of February becomes 28 in 2023 but 29 in 2024,
  // and 2024-13-40 becomes December 31. The base's 250 milliseconds are dropped.
  const std::vector<Case> cases = {
      {2023, 2, 31, At(2023, 2, 28, 17, 45, 10)},
      {2024, 2, 31, At(2024, 2, 29, 17, 45, 10)},
      {2024, 4, 31, At(2024, 4, 30, 17, 45, 10)},
      {2025, 12, 25, At(2025, 12, 25, 17, 45, 10)},
      {20000, 1, 1, At(9999, 1, 1, 17, 45, 10)},
      {5, 0, 0, At(1000, 1, 1, 17, 45, 10)},
      {2024, 13, 40, At(2024, 12, 31, 17, 45, 10)},
      {INT_MIN, INT_MIN, INT_MIN, At(1000, 1, 1, 17, 45, 10)},
  };
  const std::size_t mark = engine::Log::Count();
  for (const auto& c : cases)
    EXPECT_EQ(DateTimeUtils::SetYMDDateTime(base, c.year, c.month, c.day), c.expected)
        << c.year << "-" << c.month << "-" << c.day;
  EXPECT_EQ(DateTimeUtils::SetYMDDateTime(At(2000, 1, 1, 23, 59, 59), 9999, 12, 31),
            At(9999, 12, 31, 23, 59, 59));
  EXPECT_TRUE(LogTextSince(mark).empty());
}

}  // namespace
