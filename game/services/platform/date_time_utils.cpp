/*
 * Converts play times between seconds and colon-separated text, and formats, parses and rebuilds
 * date-times. The play-time reader throws on malformed parts, while the date-time helpers log a
 * failure and return a fallback, an empty string or the current UTC time. The two setters write
 * the wanted fields as fixed-width digits and parse them back, so they rely on Padded giving each
 * field its full width.
 */
#include "game/services/platform/date_time_utils.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <exception>
#include <limits>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/text/ascii.hpp"

namespace {

// At least `width` digits after the sign: -1 gives "-01" for a width of 2.
std::string Padded(int value, std::size_t width) {
  // Widened first: the magnitude of INT_MIN does not fit an int.
  const std::int64_t wide = value;
  const std::string digits = std::to_string(wide < 0 ? -wide : wide);
  std::string out;
  if (value < 0) out += '-';
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
  return out;
}

std::string TwoDigits(int value) { return Padded(value, 2); }

int CheckedInt(std::int64_t value, std::string_view what) {
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    throw std::out_of_range("ConvertTextToTimeSeconds: " + std::string(what) +
                            " does not fit an int");
  return static_cast<int>(value);
}

// Reads like a common integer parser: surrounding whitespace, an optional sign, digits.
int ParseTimePart(std::string_view part, std::string_view wholeText) {
  const auto notAnInteger = [&] {
    return std::invalid_argument("ConvertTextToTimeSeconds: \"" + std::string(part) + "\" in \"" +
                                 std::string(wholeText) + "\" is not an integer");
  };
  constexpr std::string_view kWhitespace = " \t\n\v\f\r";
  // Only the ends are trimmed: " 5 " reads as 5, while "1 2" keeps its inner space and is refused
  // below. A part of nothing but whitespace has no first character and is refused at once.
  const std::size_t first = part.find_first_not_of(kWhitespace);
  if (first == std::string_view::npos) throw notAnInteger();
  std::string_view digits = part.substr(first, part.find_last_not_of(kWhitespace) - first + 1);
  const bool negative = digits.front() == '-';
  if (negative || digits.front() == '+') digits.remove_prefix(1);
  // from_chars would take a second '-', so the first character must be a digit.
  if (digits.empty() || !engine::IsAsciiDigit(digits.front())) throw notAnInteger();

  // Read without its sign into 64 bits, so that -2147483648 passes: its magnitude does not fit an
  // int, but the negated value does. CheckedInt then refuses what lies outside int.
  std::int64_t magnitude = 0;
  const char* end = digits.data() + digits.size();
  const auto [stop, error] = std::from_chars(digits.data(), end, magnitude);
  // Tested before leftover characters, so a number too long for 64 bits is reported as out of
  // range even when letters follow it.
  if (error == std::errc::result_out_of_range)
    throw std::out_of_range("ConvertTextToTimeSeconds: \"" + std::string(part) +
                            "\" does not fit an int");
  if (stop != end) throw notAnInteger();
  return CheckedInt(negative ? -magnitude : magnitude, "\"" + std::string(part) + "\"");
}

std::vector<std::string_view> SplitTime(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t split = text.find(DateTimeUtils::SPLIT_TEXT_TIME, start);
    // For the last part split is npos, and the huge count makes substr take the rest. A trailing
    // ':' leaves start at the text's size, which substr accepts, giving an empty last part.
    parts.push_back(text.substr(start, split - start));
    if (split == std::string_view::npos) return parts;
    start = split + 1;
  }
}

}  // namespace

std::string DateTimeUtils::ConvertTimeSecondsToText(int timeSeconds) {
  // Every negative time takes this branch, however large: -3661 gives -61 minutes and -1 second,
  // "-61:-01".
  if (timeSeconds < PER_SEC_ONE_HOUR)
    return TwoDigits(timeSeconds / PER_SEC_ONE_MIN) + SPLIT_TEXT_TIME +
           TwoDigits(timeSeconds % PER_SEC_ONE_MIN);
  // For 3725 this gives 1 hour, then 3725 % 3600 = 125 and 125 / 60 = 2 minutes, then 3725 % 60 =
  // 5 seconds: "01:02:05".
  return TwoDigits(timeSeconds / PER_SEC_ONE_HOUR) + SPLIT_TEXT_TIME +
         TwoDigits(timeSeconds % PER_SEC_ONE_HOUR / PER_SEC_ONE_MIN) + SPLIT_TEXT_TIME +
         TwoDigits(timeSeconds % PER_SEC_ONE_MIN);
}

int DateTimeUtils::ConvertTextToTimeSeconds(std::optional<std::string_view> text) {
  // Past this test the text has a ':', so SplitTime returns at least two parts and parts[1]
  // exists.
  if (!text || text->find(SPLIT_TEXT_TIME) == std::string_view::npos) return -1;
  const std::vector<std::string_view> parts = SplitTime(*text);
  // Summed in 64 bits because hours alone can exceed an int: "1000000:00:00" is 3600000000
  // seconds, which the final check turns into std::out_of_range instead of an overflow.
  std::int64_t total = 0;
  if (parts.size() == 3)
    total = std::int64_t{ParseTimePart(parts[0], *text)} * PER_SEC_ONE_HOUR +
            std::int64_t{ParseTimePart(parts[1], *text)} * PER_SEC_ONE_MIN +
            ParseTimePart(parts[2], *text);
  else
    total = std::int64_t{ParseTimePart(parts[0], *text)} * PER_SEC_ONE_MIN +
            ParseTimePart(parts[1], *text);
  return CheckedInt(total, "the time \"" + std::string(*text) + "\"");
}

std::string DateTimeUtils::ConvertDateTimeToText(const engine::DateTime& dateTime,
                                                 std::string_view format) {
  auto formatted = dateTime.TryFormat(format);
  if (!formatted) {
    engine::Log::Info("[Exception] ConvertDateTimeToText :" + formatted.error);
    return "";
  }
  return std::move(*formatted.value);
}

engine::DateTime DateTimeUtils::ConvertTextToDateTime(std::string_view text,
                                                      std::string_view format) {
  const auto parsed = engine::DateTime::TryParseExact(text, format);
  if (!parsed) {
    engine::Log::Info("[Exception] ConvertTextToDateTime :" + parsed.error);
    return engine::DateTime::UtcNow();
  }
  return *parsed.value;
}

engine::DateTime DateTimeUtils::SetHWSDateTime(const engine::DateTime& standardTime, int hour,
                                               int min, int sec) {
  try {
    // Eight date digits and three clamped pairs make the 14 digits the format below expects. Hour
    // 25, minute -5 and second 7 on 9 March 2024 give "20240309230007". Fractions of a second are
    // not carried over.
    const std::string text = ConvertDateTimeToText(standardTime, "yyyyMMdd") +
                             Padded(std::clamp(hour, 0, 23), 2) +
                             Padded(std::clamp(min, 0, 59), 2) + Padded(std::clamp(sec, 0, 59), 2);
    return ConvertTextToDateTime(text, "yyyyMMddHHmmss");
  } catch (const std::exception& e) {
    engine::Log::Info(std::string("[Exception] SetHWSDateTime :") + e.what());
    return engine::DateTime::UtcNow();
  }
}

engine::DateTime DateTimeUtils::SetYMDDateTime(const engine::DateTime& standardTime, int year,
                                               int month, int day) {
  try {
    // Year and month are clamped first because the day's upper limit depends on both: day 31 of
    // February becomes 28 in 2023 and 29 in 2024.
    const int clampedYear = std::clamp(year, 1000, 9999);
    const int clampedMonth = std::clamp(month, 1, 12);
    const int clampedDay =
        std::clamp(day, 1, engine::DateTime::DaysInMonth(clampedYear, clampedMonth));
    const engine::DateTime midnight = ConvertTextToDateTime(
        Padded(clampedYear, 4) + Padded(clampedMonth, 2) + Padded(clampedDay, 2), "yyyyMMdd");
    // The time of day is added to midnight as seconds, so 13:45:30 adds 46800 + 2700 + 30 = 49530.
    return midnight.AddSeconds(std::int64_t{standardTime.Hour()} * PER_SEC_ONE_HOUR +
                               std::int64_t{standardTime.Minute()} * PER_SEC_ONE_MIN +
                               standardTime.Second());
  } catch (const std::exception& e) {
    // Only the message: unlike its time-of-day sibling, this line carries no prefix.
    engine::Log::Info(e.what());
    return engine::DateTime::UtcNow();
  }
}
