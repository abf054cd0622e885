#pragma once
// Time and date helpers of the platform services: a play time shown as text and read
// back, date-times written and read with a format, and a date-time moved to another hour
// or another day while the rest of it is kept.
#include <optional>
#include <string>
#include <string_view>

#include "engine/calendar/date_time.hpp"

class DateTimeUtils {
 public:
  DateTimeUtils() = delete;

  static constexpr int PER_SEC_ONE_MIN = 60;
  static constexpr int PER_SEC_ONE_HOUR = 3600;
  static constexpr char SPLIT_TEXT_TIME = ':';

  // "MM:SS" under an hour, "HH:MM:SS" from an hour on; every part has at least two
  // digits and hours are not capped ("100:00:00"). A negative time (a countdown that ran
  // over) is split by the same integer division, so every part keeps the sign: -61 gives
  // "-01:-01". That reads back through ConvertTextToTimeSeconds to the same number.
  [[nodiscard]] static std::string ConvertTimeSecondsToText(int timeSeconds);

  // -1 when the text is absent, empty or has no ':'. Three parts read as hours, minutes
  // and seconds; any other number of parts reads the first two as minutes and seconds and
  // ignores the rest. Throws std::invalid_argument when a part that is read is not a
  // decimal integer, std::out_of_range when a part or the total does not fit an int.
  [[nodiscard]] static int ConvertTextToTimeSeconds(std::optional<std::string_view> text);

  // "" (and a log line) when the format is refused.
  [[nodiscard]] static std::string ConvertDateTimeToText(const engine::DateTime& dateTime,
                                                         std::string_view format);
  // The current UTC time (and a log line) when the text does not match the format.
  [[nodiscard]] static engine::DateTime ConvertTextToDateTime(std::string_view text,
                                                              std::string_view format);

  // The day of `standardTime` at the given time, each part clamped into its range.
  [[nodiscard]] static engine::DateTime SetHWSDateTime(const engine::DateTime& standardTime,
                                                       int hour, int min, int sec);
  // The time of day of `standardTime` (to the second) on the given day. The year is
  // clamped to 1000-9999, the month to 1-12 and the day to the days of that month.
  [[nodiscard]] static engine::DateTime SetYMDDateTime(const engine::DateTime& standardTime,
                                                       int year, int month, int day);
};
