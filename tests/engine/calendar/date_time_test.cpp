/*
 * Checks the calendar, arithmetic, clocks, formatting and parsing of DateTime, a count of ticks
 * since 1 January of year 1 that also carries a kind. Parts is the shared notation for expected
 * dates: Make turns it into a DateTime and ExpectParts compares one field by field. Fixed tick
 * counts and a walk over the whole calendar pin the arithmetic down first, and the later tests
 * build on it, up to a round trip from text back to the same instant. The time zone tests change
 * the process-wide TZ variable, so their fixture restores it after each test.
 */
#include "engine/calendar/date_time.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// Sits in the type's own namespace and outside the unnamed one, because the test framework finds
// it by argument-dependent lookup. The ticks are printed as well, since two times can differ by
// less than the millisecond the text shows.
static void PrintTo(const DateTime& value, std::ostream* out) {
  *out << value.Format("yyyy-MM-dd HH:mm:ss.fff").value_or("?") << " (" << value.Ticks()
       << " ticks)";
}

namespace {

// The time fields default to midnight, so {2024, 3, 5} is a complete value.
struct Parts {
  int year, month, day, hour = 0, minute = 0, second = 0;
};

// Throws when the date does not exist, so a typing mistake in test data shows up as such and not
// as a read of an empty optional.
DateTime Make(const Parts& p, DateTimeKind kind = DateTimeKind::Unspecified) {
  const auto made = DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second, kind);
  if (!made) throw std::logic_error("test date does not exist");
  return *made;
}

// Fractions of a second are not compared; tests that care about them check Millisecond or the
// ticks themselves.
void ExpectParts(const DateTime& t, const Parts& p) {
  EXPECT_EQ(t.Year(), p.year);
  EXPECT_EQ(t.Month(), p.month);
  EXPECT_EQ(t.Day(), p.day);
  EXPECT_EQ(t.Hour(), p.hour);
  EXPECT_EQ(t.Minute(), p.minute);
  EXPECT_EQ(t.Second(), p.second);
}

// ---- Calendar -------------------------------------------------------------------------

TEST(DateTimeCalendar, KnownDatesHaveTheirTickCounts) {
  // Each row is checked both ways: parts to ticks, then the parts read back. 1970 is 719,162 days
  // after the start at 864,000,000,000 ticks a day, and one second adds 10,000,000. The last row
  // is the start of the final second, hence kTicksPerSecond - 1 below the maximum.
  struct Case {
    Parts parts;
    std::int64_t ticks;
  };
  const std::vector<Case> cases = {
      {{1, 1, 1}, 0},
      {{1, 1, 2}, DateTime::kTicksPerDay},
      {{1970, 1, 1}, 621'355'968'000'000'000},
      {{2000, 1, 1}, 630'822'816'000'000'000},
      {{2000, 1, 1, 0, 0, 1}, 630'822'816'010'000'000},
      {{9999, 12, 31, 23, 59, 59}, DateTime::kMaxTicks - (DateTime::kTicksPerSecond - 1)},
  };
  for (const auto& c : cases) {
    const DateTime t = Make(c.parts);
    EXPECT_EQ(t.Ticks(), c.ticks) << c.parts.year << "-" << c.parts.month << "-" << c.parts.day;
    ExpectParts(t, c.parts);
  }
}

// Walks every day of the calendar one at a time, counting months and years by hand, so
// that the tick arithmetic is checked against an independent reckoning of the calendar.
TEST(DateTimeCalendar, EveryDayFollowsTheDayBefore) {
  DateTime previous = DateTime::MinValue();
  for (int year = 1; year <= DateTime::kMaxYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DateTime::DaysInMonth(year, month); ++day) {
        // previous already holds the first day, so adding a day for it would put the whole walk
        // one day ahead of the loop counters.
        if (year == 1 && month == 1 && day == 1) continue;
        const DateTime next = previous.AddDays(1);
        // These are assertions that end the test, because one slip would repeat for the rest of
        // the more than 3.6 million days.
        ASSERT_EQ(next.Year(), year);
        ASSERT_EQ(next.Month(), month);
        ASSERT_EQ(next.Day(), day);
        // Building the day from its parts must agree with reaching it by addition, which ties
        // FromParts to AddDays on each date.
        ASSERT_EQ(DateTime::FromParts(year, month, day), next);
        previous = next;
      }
    }
  }
  // After the loop previous is midnight of the last day. Adding 86,399 seconds and then one tick
  // less than a second must land exactly on the maximum.
  EXPECT_EQ(previous.AddSeconds(24 * 3600 - 1).AddTicks(DateTime::kTicksPerSecond - 1),
            DateTime::MaxValue());
}

TEST(DateTimeCalendar, LeapYearsAndMonthLengths) {
  // Covers the three parts of the Gregorian rule: 2024 divides by 4, 1900 divides by 100 and is
  // not a leap year, 2000 divides by 400 and is one again.
  for (const int year : {4, 1600, 2000, 2024, 2400, 9996})
    EXPECT_TRUE(DateTime::IsLeapYear(year)) << year;
  for (const int year : {1, 100, 1700, 1900, 2023, 2100, 9999})
    EXPECT_FALSE(DateTime::IsLeapYear(year)) << year;

  struct Case {
    int year, month, days;
  };
  // Months 0 and 13 give 0 days and not an error, so a day check against this length refuses any
  // day in them.
  const std::vector<Case> cases = {{2024, 1, 31},  {2024, 2, 29},  {2023, 2, 28}, {1900, 2, 28},
                                   {2000, 2, 29},  {2024, 4, 30},  {2024, 6, 30}, {2024, 9, 30},
                                   {2024, 11, 30}, {2024, 12, 31}, {2024, 0, 0},  {2024, 13, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(DateTime::DaysInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(DateTimeCalendar, PartsThatDoNotExistAreRefused) {
  // Each row has a single field out of range, so a missing check on one field cannot hide behind
  // another. Values are refused, not carried over: second 60 does not become the next minute.
  const std::vector<Parts> refused = {
      {2023, 2, 29},          {1900, 2, 29},
      {2100, 2, 29},          {2024, 4, 31},
      {2024, 2, 30},          {2024, 0, 1},
      {2024, 13, 1},          {2024, 1, 0},
      {2024, 1, 32},          {0, 1, 1},
      {10000, 1, 1},          {-5, 1, 1},
      {2024, 1, 1, 24, 0, 0}, {2024, 1, 1, -1, 0, 0},
      {2024, 1, 1, 0, 60, 0}, {2024, 1, 1, 0, 0, 60},
      {2024, 1, 1, 0, 0, -1},
  };
  for (const auto& p : refused)
    EXPECT_FALSE(DateTime::FromParts(p.year, p.month, p.day, p.hour, p.minute, p.second))
        << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":"
        << p.second;
  // The counterpart to the refusals: a real leap day with each time field at its highest value is
  // accepted.
  EXPECT_TRUE(DateTime::FromParts(2024, 2, 29, 23, 59, 59));
}

TEST(DateTimeCalendar, TicksOutsideTheCalendarAreRefused) {
  // The valid range is 0 to kMaxTicks with both ends included, so the nearest values outside are
  // tried along with the upper end itself.
  EXPECT_FALSE(DateTime::FromTicks(-1));
  EXPECT_FALSE(DateTime::FromTicks(DateTime::kMaxTicks + 1));
  EXPECT_EQ(DateTime::FromTicks(DateTime::kMaxTicks), DateTime::MaxValue());
  EXPECT_EQ(DateTime::FromTicks(5, DateTimeKind::Utc)->Kind(), DateTimeKind::Utc);
}

TEST(DateTimeCalendar, TimeOfDayAndMilliseconds) {
  // The extra 4567 ticks are less than half a millisecond's worth of 10,000. They must not show in
  // Millisecond, yet must survive in TimeOfDayTicks.
  const DateTime t =
      Make({2024, 3, 5, 17, 45, 10}).AddTicks(123 * DateTime::kTicksPerMillisecond + 4567);
  EXPECT_EQ(t.Millisecond(), 123);
  EXPECT_EQ(t.TimeOfDaySeconds(), 17 * 3600 + 45 * 60 + 10);
  EXPECT_EQ(t.TimeOfDayTicks(), (17 * 3600 + 45 * 60 + 10) * DateTime::kTicksPerSecond +
                                    123 * DateTime::kTicksPerMillisecond + 4567);
  ExpectParts(t, {2024, 3, 5, 17, 45, 10});
}

// ---- Arithmetic -----------------------------------------------------------------------

TEST(DateTimeArithmetic, AddingCrossesDaysMonthsAndYears) {
  // 2024 is a leap year: 31 days reach 1 February and 28 more reach the 29th, so day 59 is the
  // leap day and day 60 is 1 March. 90061 seconds are one day, one hour, one minute and one
  // second.
  const DateTime newYear = Make({2024, 1, 1}, DateTimeKind::Local);
  ExpectParts(newYear.AddSeconds(-1), {2023, 12, 31, 23, 59, 59});
  ExpectParts(newYear.AddTicks(-1), {2023, 12, 31, 23, 59, 59});
  ExpectParts(newYear.AddDays(59), {2024, 2, 29});
  ExpectParts(newYear.AddDays(60), {2024, 3, 1});
  ExpectParts(newYear.AddDays(366), {2025, 1, 1});
  ExpectParts(newYear.AddSeconds(90061), {2024, 1, 2, 1, 1, 1});
  // Arithmetic keeps the kind of the value it starts from.
  EXPECT_EQ(newYear.AddDays(-1).Kind(), DateTimeKind::Local);
}

TEST(DateTimeArithmetic, LeavingTheCalendarThrows) {
  EXPECT_THROW((void)DateTime::MaxValue().AddTicks(1), std::out_of_range);
  EXPECT_THROW((void)DateTime::MinValue().AddTicks(-1), std::out_of_range);
  EXPECT_THROW((void)DateTime::MinValue().AddSeconds(-1), std::out_of_range);
  EXPECT_THROW((void)DateTime::MaxValue().AddDays(1), std::out_of_range);
  // With these extremes, converting days or seconds to ticks would overflow 64 bits. The range has
  // to be checked without relying on a wrapped product, which could look like a valid time.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_THROW((void)DateTime::MinValue().AddDays(kMax), std::out_of_range);
  EXPECT_THROW((void)DateTime::MaxValue().AddSeconds(kMin), std::out_of_range);
  // This sum fits in 64 bits but is far below zero, so it tests the lower limit and not overflow.
  EXPECT_THROW((void)DateTime::MaxValue().AddTicks(kMin), std::out_of_range);
  // The widest step that stays inside the calendar is allowed, so the limit itself is not refused.
  EXPECT_EQ(DateTime::MinValue().AddTicks(DateTime::kMaxTicks), DateTime::MaxValue());
}

TEST(DateTimeArithmetic, ComparisonAndDifference) {
  const DateTime earlier = Make({2024, 3, 5, 17, 45, 10});
  // 5,000,000 ticks are half a second, so the difference is 90.5 seconds, negative when taken the
  // other way round.
  const DateTime later = earlier.AddTicks(90 * DateTime::kTicksPerSecond + 5'000'000);
  EXPECT_LT(earlier, later);
  EXPECT_GT(later, earlier);
  EXPECT_LE(earlier, earlier);
  EXPECT_NE(earlier, later);
  EXPECT_DOUBLE_EQ(later.SecondsSince(earlier), 90.5);
  EXPECT_DOUBLE_EQ(earlier.SecondsSince(later), -90.5);
  // Equality looks at the ticks and ignores the kind: the same reading in UTC and local time
  // compares equal although the instants may differ. Tests that care about the kind must check it
  // separately.
  EXPECT_EQ(Make({2024, 3, 5}, DateTimeKind::Utc), Make({2024, 3, 5}, DateTimeKind::Local));
}

// ---- Clocks ---------------------------------------------------------------------------

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

TEST(DateTimeClock, UtcNowFollowsTheSystemClock) {
  // std::time reads a coarse clock that may lag the fine one by a few milliseconds.
  const std::int64_t slack = DateTime::kTicksPerSecond / 10;
  // std::time drops the fraction of the second, so it serves as a lower bound as it is, while the
  // upper bound below needs a whole second added.
  const std::int64_t before =
      kUnixEpochTicks + std::time(nullptr) * DateTime::kTicksPerSecond - slack;
  const DateTime now = DateTime::UtcNow();
  const std::int64_t after =
      kUnixEpochTicks + (std::time(nullptr) + 1) * DateTime::kTicksPerSecond + slack;
  EXPECT_GE(now.Ticks(), before);
  EXPECT_LT(now.Ticks(), after);
  EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
}

// TZ belongs to the whole process, so a zone left behind would change local times in tests that
// run later.
class DateTimeTimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied into a string because the pointer from getenv may stop being valid once setenv
    // changes the variable.
    if (const char* zone = std::getenv("TZ")) saved_ = zone;
  }
  void TearDown() override {
    // A variable that was not set is removed again and not set to empty text, since the C library
    // treats the two differently.
    if (saved_)
      setenv("TZ", saved_->c_str(), 1);
    else
      unsetenv("TZ");
    // Makes the C library read the restored variable at once instead of keeping the last test
    // zone.
    tzset();
  }
  // Sets the variable without calling tzset, so the test also requires Now to notice a changed
  // zone by itself.
  static void UseZone(const char* zone) { setenv("TZ", zone, 1); }

 private:
  // Empty means TZ was not set when the test began.
  std::optional<std::string> saved_;
};

TEST_F(DateTimeTimeZone, NowIsTheWallClockOfTheZone) {
  struct Case {
    const char* zone;  // POSIX zones count west of Greenwich as positive
    double offsetSeconds;
  };
  // The sign turns round between name and offset: ABC-3 lies east and is 10,800 seconds ahead of
  // UTC, XYZ+5:30 lies west and is 19,800 behind. The half hour catches code that handles whole
  // hours only.
  for (const Case c :
       {Case{"UTC0", 0.0}, Case{"ABC-3", 3 * 3600.0}, Case{"XYZ+5:30", -5.5 * 3600}}) {
    UseZone(c.zone);
    const DateTime local = DateTime::Now();
    const DateTime utc = DateTime::UtcNow();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Both values count ticks of their own wall clock, so subtracting them gives the zone offset.
    // The 2 seconds allow for time passing between the two reads.
    EXPECT_NEAR(local.SecondsSince(utc), c.offsetSeconds, 2.0) << c.zone;
  }
}

// ---- Formatting -----------------------------------------------------------------------

TEST(DateTimeFormat, FieldsAndLiterals) {
  // 12 milliseconds plus 9999 ticks is one tick short of 13, so the expected .012 shows that
  // fractions are cut off and not rounded.
  const DateTime t =
      Make({2024, 3, 5, 7, 8, 9}).AddTicks(12 * DateTime::kTicksPerMillisecond + 9999);
  struct Case {
    const char* format;
    const char* expected;
  };
  // Letters count as literals when quoted or preceded by a backslash, while separators such as
  // dots, dashes and colons stand for themselves. A field may appear more than once.
  const std::vector<Case> cases = {
      {"yyyyMMdd", "20240305"},
      {"yyyyMMddHHmmss", "20240305070809"},
      {"yyyy.MM.dd", "2024.03.05"},
      {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
      {"HH:mm:ss.fff", "07:08:09.012"},
      {"yyyy-MM-dd'T'HH:mm", "2024-03-05T07:08"},
      {"\\d\\a\\y dd", "day 05"},
      {"dd/MM/yyyy", "05/03/2024"},
      {"ss ss", "09 09"},
      {"--", "--"},
  };
  for (const auto& c : cases) EXPECT_EQ(t.Format(c.format), c.expected) << c.format;

  // Years below 1000 are padded to four digits, which keeps texts without separators at a fixed
  // width that can be parsed back.
  EXPECT_EQ(Make({999, 1, 2}).Format("yyyy-MM-dd"), "0999-01-02");
  EXPECT_EQ(Make({1, 1, 1}).Format("yyyyMMdd"), "00010101");
  EXPECT_EQ(DateTime::MaxValue().Format("yyyyMMddHHmmssfff"), "99991231235959999");
}

TEST(DateTimeFormat, RefusedFormatsSayWhy) {
  const DateTime t = Make({2024, 3, 5});
  // The refusals cover field runs of the wrong length, letters that are no field and are not
  // quoted, a quote left open, a backslash with nothing after it and the empty format. One bad
  // field refuses the whole format, even after valid ones.
  for (const char* format :
       {"", "yyy", "yyyyy", "yy", "M", "MMM", "d", "ddd", "hh", "tt", "T", "yyyyMMddTHH", "ff",
        "ffff", "yyyy'MM", "yyyy\\", "yyyy-MM-dd hh:mm"}) {
    const auto result = t.TryFormat(format);
    EXPECT_FALSE(result) << format;
    EXPECT_FALSE(result.value) << format;
    // The message must quote the format, so a log entry shows which one was wrong.
    EXPECT_NE(result.error.find("format \"" + std::string(format) + "\""), std::string::npos)
        << result.error;
    // Format gives the same refusal as TryFormat, as an empty optional without the reason.
    EXPECT_FALSE(t.Format(format)) << format;
  }
}

// ---- Parsing --------------------------------------------------------------------------

TEST(DateTimeParse, MatchingTextGivesTheDate) {
  struct Case {
    const char* text;
    const char* format;
    Parts expected;
  };
  // Fields the format lacks fall back to 1 January of year 1 at midnight, so "17:45" gives
  // 0001-01-01 17:45. A repeated field is accepted when both readings agree.
  const std::vector<Case> cases = {
      {"20240305", "yyyyMMdd", {2024, 3, 5}},
      {"20240229", "yyyyMMdd", {2024, 2, 29}},
      {"20240305174510", "yyyyMMddHHmmss", {2024, 3, 5, 17, 45, 10}},
      {"2024.03.05", "yyyy.MM.dd", {2024, 3, 5}},
      {"2024-03-05 17:45:10", "yyyy-MM-dd HH:mm:ss", {2024, 3, 5, 17, 45, 10}},
      {"2024-03-05T23:59", "yyyy-MM-dd'T'HH:mm", {2024, 3, 5, 23, 59}},
      {"17:45", "HH:mm", {1, 1, 1, 17, 45}},
      {"00010101", "yyyyMMdd", {1, 1, 1}},
      {"99991231235959", "yyyyMMddHHmmss", {9999, 12, 31, 23, 59, 59}},
      {"2024 2024", "yyyy yyyy", {2024, 1, 1}},
  };
  for (const auto& c : cases) {
    const auto parsed = DateTime::TryParseExact(c.text, c.format);
    ASSERT_TRUE(parsed) << c.text << " / " << c.format << ": " << parsed.error;
    // The text says nothing about a zone, so the result claims none.
    EXPECT_EQ(parsed.value->Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(parsed.value->Millisecond(), 0);
    ExpectParts(*parsed.value, c.expected);
  }
  EXPECT_EQ(DateTime::ParseExact("07:08:09.012", "HH:mm:ss.fff")->Millisecond(), 12);
}

TEST(DateTimeParse, TextThatDoesNotMatchIsRefused) {
  struct Case {
    const char* text;
    const char* format;
  };
  // The rows fall into groups: wrong length or stray spaces, characters that are not digits,
  // well-shaped text for a date or time that does not exist, wrong separators, and formats that
  // are refused themselves. Signs are listed because general number parsing would accept them
  // where a digit is due.
  const std::vector<Case> cases = {
      {"", "yyyyMMdd"},
      {"2024030", "yyyyMMdd"},    // too short
      {"202403051", "yyyyMMdd"},  // trailing digit
      {"20240305 ", "yyyyMMdd"},  // trailing space
      {" 20240305", "yyyyMMdd"},  // leading space
      {"2024O305", "yyyyMMdd"},   // letter O for zero
      {"abcdefgh", "yyyyMMdd"},
      {"+2024030", "yyyyMMdd"},
      {"-0240305", "yyyyMMdd"},
      {"20230230", "yyyyMMdd"},  // no such day
      {"20230229", "yyyyMMdd"},  // not a leap year
      {"19000229", "yyyyMMdd"},
      {"20241301", "yyyyMMdd"},
      {"20240001", "yyyyMMdd"},
      {"20240100", "yyyyMMdd"},
      {"00000101", "yyyyMMdd"},  // there is no year 0
      {"20240305240000", "yyyyMMddHHmmss"},
      {"20240305236000", "yyyyMMddHHmmss"},
      {"20240305235960", "yyyyMMddHHmmss"},
      {"2024-3-05", "yyyy-MM-dd"},   // one digit where two are due
      {"2024/03/05", "yyyy-MM-dd"},  // wrong separator
      {"2024-03-05", "yyyyMMdd"},
      {"20240305", "yyyy-MM-dd"},
      {"2024 2025", "yyyy yyyy"},   // the year given twice, differently
      {"20240305", "yyyyMMdd hh"},  // refused format
      {"20240305", ""},
  };
  for (const auto& c : cases) {
    const auto parsed = DateTime::TryParseExact(c.text, c.format);
    EXPECT_FALSE(parsed) << '"' << c.text << "\" / " << c.format;
    // A refusal has to carry a reason, whichever stage it came from; ParseExact below must refuse
    // the same input.
    EXPECT_FALSE(parsed.error.empty()) << c.text;
    EXPECT_FALSE(DateTime::ParseExact(c.text, c.format)) << c.text;
  }
}

TEST(DateTimeParse, ErrorsNameTheTextAndTheFormat) {
  const auto parsed = DateTime::TryParseExact("20230230", "yyyyMMdd");
  // Text and format are both quoted in the message, since either may be the one at fault.
  EXPECT_NE(parsed.error.find("\"20230230\""), std::string::npos) << parsed.error;
  EXPECT_NE(parsed.error.find("\"yyyyMMdd\""), std::string::npos) << parsed.error;
}

TEST(DateTimeParse, FormattedTextParsesBackToTheSameTime) {
  const std::vector<const char*> formats = {"yyyy-MM-dd HH:mm:ss.fff", "yyyyMMddHHmmssfff",
                                            "dd.MM.yyyy 'at' HH:mm:ss.fff"};
  // A spread of instants over the whole calendar, on millisecond boundaries.
  std::uint64_t state = 0x2545F4914F6CDD1Dull;
  // The state starts from a fixed number, so each run tests the same 2000 instants and a failure
  // can be repeated. It must not be zero, because the shifts below would then produce nothing but
  // zeros.
  for (int i = 0; i < 2000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The remainder keeps the value inside the calendar. Dividing and multiplying again rounds
    // down to a whole millisecond, so 123,456,789 becomes 123,450,000; finer ticks would be lost
    // in the text and break the comparison.
    const auto ticks =
        static_cast<std::int64_t>(state % static_cast<std::uint64_t>(DateTime::kMaxTicks) /
                                  DateTime::kTicksPerMillisecond * DateTime::kTicksPerMillisecond);
    // Holds a value for each round, because ticks lies between 0 and kMaxTicks.
    const DateTime t = *DateTime::FromTicks(ticks);
    for (const char* format : formats) {
      const auto text = t.Format(format);
      ASSERT_TRUE(text) << format;
      // Parsing starts from the text alone, so an equal result shows that no field was lost,
      // swapped or misread.
      ASSERT_EQ(DateTime::ParseExact(*text, format), t) << *text;
    }
  }
}

}  // namespace
}  // namespace engine
