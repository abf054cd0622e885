#pragma once
// A calendar date-time as a plain value: a count of 100 ns ticks since 0001-01-01 00:00:00
// on the proleptic Gregorian calendar, and a kind that says which clock the value was read
// against. Values run from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.9999999; nothing
// here can produce a value outside that range.
//
// Format strings are made of fields and literals:
//   yyyy  year, four digits          MM  month 01-12        dd  day 01-31
//   HH    hour 00-23                 mm  minute 00-59       ss  second 00-59
//   fff   millisecond 000-999
// Any other character that is not an ASCII letter stands for itself. Letters are refused
// unless quoted ('T') or escaped (\T), so that a slip like "hh" or "yyy" is reported
// rather than printed as text.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Local, Utc };

// A formatted text or a parsed value, or in `error` the reason there is none.
template <typename T>
struct DateTimeResult {
  std::optional<T> value;
  std::string error;

  [[nodiscard]] explicit operator bool() const { return value.has_value(); }
};

class DateTime {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 1000 * kTicksPerMillisecond;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
  static constexpr int kMinYear = 1;
  static constexpr int kMaxYear = 9999;
  // 9999-12-31 23:59:59.9999999
  static constexpr std::int64_t kMaxTicks = 3'652'059 * kTicksPerDay - 1;

  // 0001-01-01 00:00:00, Unspecified.
  constexpr DateTime() = default;

  // nullopt when any part is out of range or the day does not exist in that month.
  [[nodiscard]] static std::optional<DateTime> FromParts(
      int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
      DateTimeKind kind = DateTimeKind::Unspecified);
  [[nodiscard]] static std::optional<DateTime> FromTicks(
      std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
  [[nodiscard]] static constexpr DateTime MinValue() {
    return DateTime(0, DateTimeKind::Unspecified);
  }
  [[nodiscard]] static constexpr DateTime MaxValue() {
    return DateTime(kMaxTicks, DateTimeKind::Unspecified);
  }

  // The wall clock of the device's time zone, kind Local. When the zone cannot be read
  // the answer is UtcNow() (kind Utc) and a warning is logged.
  [[nodiscard]] static DateTime Now();
  [[nodiscard]] static DateTime UtcNow();
  // Moves what Now() and UtcNow() answer by this many seconds, as a device whose clock
  // runs ahead would (tools and tests that must see an hour pass). 0 at start.
  static void SetClockShiftSeconds(std::int64_t seconds);
  [[nodiscard]] static std::int64_t ClockShiftSeconds();

  [[nodiscard]] static constexpr bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  }
  // 0 for a month outside 1-12.
  [[nodiscard]] static constexpr int DaysInMonth(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
  }

  [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
  [[nodiscard]] constexpr DateTimeKind Kind() const { return kind_; }
  [[nodiscard]] int Year() const;
  [[nodiscard]] int Month() const;
  [[nodiscard]] int Day() const;
  [[nodiscard]] int Hour() const { return static_cast<int>(TimeOfDayTicks() / kTicksPerHour); }
  [[nodiscard]] int Minute() const {
    return static_cast<int>(TimeOfDayTicks() / kTicksPerMinute % 60);
  }
  [[nodiscard]] int Second() const {
    return static_cast<int>(TimeOfDayTicks() / kTicksPerSecond % 60);
  }
  [[nodiscard]] int Millisecond() const {
    return static_cast<int>(TimeOfDayTicks() / kTicksPerMillisecond % 1000);
  }
  // Ticks since midnight of the same day.
  [[nodiscard]] constexpr std::int64_t TimeOfDayTicks() const { return ticks_ % kTicksPerDay; }
  // Whole seconds since midnight of the same day.
  [[nodiscard]] constexpr std::int64_t TimeOfDaySeconds() const {
    return TimeOfDayTicks() / kTicksPerSecond;
  }

  // The same kind, moved by the amount. Throw std::out_of_range when the result would
  // leave 0001-01-01 .. 9999-12-31.
  [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
  [[nodiscard]] DateTime AddSeconds(std::int64_t seconds) const;
  [[nodiscard]] DateTime AddDays(std::int64_t days) const;

  // Negative when `earlier` is in fact later. Kinds are not converted.
  [[nodiscard]] double SecondsSince(const DateTime& earlier) const;

  [[nodiscard]] DateTimeResult<std::string> TryFormat(std::string_view format) const;
  [[nodiscard]] std::optional<std::string> Format(std::string_view format) const;

  // The text must match the format from its first character to its last, each field
  // with exactly its number of digits, and name a date and time that exist. Fields the
  // format leaves out take their values from 0001-01-01 00:00:00.000; the kind is
  // Unspecified.
  [[nodiscard]] static DateTimeResult<DateTime> TryParseExact(std::string_view text,
                                                              std::string_view format);
  [[nodiscard]] static std::optional<DateTime> ParseExact(std::string_view text,
                                                          std::string_view format);

  // Instants are compared by ticks alone: the kind is a label, not an offset.
  friend constexpr bool operator==(const DateTime& a, const DateTime& b) {
    return a.ticks_ == b.ticks_;
  }
  friend constexpr std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
    return a.ticks_ <=> b.ticks_;
  }

 private:
  constexpr DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}

  std::int64_t ticks_ = 0;
  DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
