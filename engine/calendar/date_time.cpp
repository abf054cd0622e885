/*
 * Keeps a date and time as one count of ticks since 0001-01-01 00:00, together with a kind, and
 * derives calendar parts, sums and text from it. Values are built from checked parts, a checked
 * tick count or the device clock, and moves go through AddTicks, which throws rather than leave
 * the range. Formatting and parsing share one tokenizer, so both accept the same format strings
 * and refuse the same mistakes. The clock shift is held per run and affects both UTC and local
 * readings.
 */
#include "engine/calendar/date_time.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <ctime>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/text/ascii.hpp"

namespace engine {
namespace {

namespace chr = std::chrono;

using TickDuration = chr::duration<std::int64_t, std::ratio<1, DateTime::kTicksPerSecond>>;

constexpr chr::sys_days kDayZero = chr::sys_days{chr::year{1} / chr::January / 1};
constexpr std::int64_t kUnixEpochTicks =
    (chr::sys_days{chr::year{1970} / chr::January / 1} - kDayZero).count() * DateTime::kTicksPerDay;

// Relies on ticks not being negative: integer division rounds toward zero, which would put a time
// before day zero on the wrong day.
chr::year_month_day CivilDate(std::int64_t ticks) {
  return chr::year_month_day{kDayZero + chr::days{ticks / DateTime::kTicksPerDay}};
}

// Joins message parts, many of them string_views, which std::string's + does not take.
std::string Concat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (const std::string_view part : parts) out += part;
  return out;
}

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out += '"';
  out += text;
  out += '"';
  return out;
}

// ---- Format strings -------------------------------------------------------------------

enum class Field : std::size_t { Year, Month, Day, Hour, Minute, Second, Millisecond };
// Sizes the rule table and the value arrays that are indexed by Field, so it must grow with the
// enum.
constexpr std::size_t kFieldCount = 7;

struct FieldRule {
  char letter;
  std::size_t width;
  Field field;
  std::string_view name;
};

// Letters are case-sensitive: 'M' is the month and 'm' the minute. The width is both the exact run
// length a format must use and the number of digits read when parsing.
constexpr std::array<FieldRule, kFieldCount> kFieldRules = {{
    {'y', 4, Field::Year, "year"},
    {'M', 2, Field::Month, "month"},
    {'d', 2, Field::Day, "day"},
    {'H', 2, Field::Hour, "hour"},
    {'m', 2, Field::Minute, "minute"},
    {'s', 2, Field::Second, "second"},
    {'f', 3, Field::Millisecond, "millisecond"},
}};

using Token = std::variant<FieldRule, std::string>;

const FieldRule* FindField(char letter) {
  const auto found = std::ranges::find(kFieldRules, letter, &FieldRule::letter);
  return found == kFieldRules.end() ? nullptr : &*found;
}

// Splits a format into fields and literal text. Quoted text, escaped characters and plain
// non-letters collect in one literal until a field begins, so "dd 'of' MM" becomes the day, " of "
// and the month. On a mistake the value is empty and the error says why.
DateTimeResult<std::vector<Token>> Tokenize(std::string_view format) {
  const auto refuse = [format](std::string_view why) {
    return DateTimeResult<std::vector<Token>>{std::nullopt,
                                              Concat({"format ", Quoted(format), ": ", why})};
  };
  if (format.empty()) return refuse("it is empty");

  std::vector<Token> tokens;
  std::string literal;
  const auto flushLiteral = [&] {
    // The exchange moves the text out and leaves `literal` empty, ready for the next stretch.
    if (!literal.empty()) tokens.emplace_back(std::exchange(literal, {}));
  };
  std::size_t i = 0;
  while (i < format.size()) {
    const char c = format[i];
    if (c == '\'') {
      const std::size_t close = format.find('\'', i + 1);
      if (close == std::string_view::npos) return refuse("a quote is never closed");
      literal += format.substr(i + 1, close - i - 1);
      i = close + 1;
    } else if (c == '\\') {
      if (i + 1 == format.size()) return refuse("it ends in a lone backslash");
      literal += format[i + 1];
      i += 2;
    } else if (!IsAsciiLetter(c)) {
      literal += c;
      ++i;
    } else {
      // A run ends where the letter changes, so "yyyyMMdd" splits into three fields without
      // separators. At the end of the format find_first_not_of gives npos, which min turns into
      // the size.
      const std::size_t runEnd = std::min(format.find_first_not_of(c, i), format.size());
      const std::string_view run = format.substr(i, runEnd - i);
      const FieldRule* rule = FindField(c);
      if (rule == nullptr)
        return refuse(Concat({Quoted(run), " is not a field; quote letters meant as text"}));
      // A known letter at another length is refused, not guessed at: "MMM" fails because the month
      // is two letters wide.
      if (run.size() != rule->width)
        return refuse(Concat({Quoted(run), " is not a field; the ", rule->name, " is written ",
                              std::string(rule->width, c)}));
      flushLiteral();
      tokens.emplace_back(*rule);
      i = runEnd;
    }
  }
  flushLiteral();
  return {std::move(tokens), {}};
}

// Pads only and never cuts: 7 at width 3 becomes "007", while a value with more digits than the
// width is written whole.
void AppendPadded(std::string& out, int value, std::size_t width) {
  const std::string digits = std::to_string(value);
  if (digits.size() < width) out.append(width - digits.size(), '0');
  out += digits;
}

// ---- Adding -------------------------------------------------------------------------------

std::int64_t ToTicksOrThrow(std::int64_t amount, std::int64_t ticksPerUnit, std::string_view unit) {
  // Dividing the maximum first keeps the multiplication below from overflowing: an amount within
  // this limit gives a product within kMaxTicks either way.
  const std::int64_t limit = DateTime::kMaxTicks / ticksPerUnit;
  if (amount > limit || amount < -limit)
    throw std::out_of_range(Concat(
        {"DateTime: ", std::to_string(amount), " ", unit, " is more than the calendar spans"}));
  return amount * ticksPerUnit;
}

}  // namespace

// ---- Construction ---------------------------------------------------------------------

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute,
                                            int second, DateTimeKind kind) {
  // The month is checked before DaysInMonth is called, so that call sees only months 1 to 12.
  // These checks also make the unsigned casts below lossless.
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 ||
      day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
      second < 0 || second > 59)
    return std::nullopt;
  const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                 chr::day{static_cast<unsigned>(day)}};
  // Whole days since day zero: 0001-01-02 00:00:01 has day number 1 and becomes one day plus one
  // second of ticks.
  const std::int64_t dayNumber = (chr::sys_days{date} - kDayZero).count();
  return DateTime(dayNumber * kTicksPerDay + hour * kTicksPerHour + minute * kTicksPerMinute +
                      second * kTicksPerSecond,
                  kind);
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return DateTime(ticks, kind);
}

namespace {
// The device clock as the run sees it: the system's, moved by the shift tools set. Each run
// starts on the system's clock.
struct ClockShift {
  std::int64_t seconds = 0;
};
// Both UtcNow and Now read the time here, which keeps them moved by the same shift.
chr::system_clock::time_point ShiftedNow() {
  return chr::system_clock::now() + chr::seconds(RunState<ClockShift>().seconds);
}
}  // namespace

void DateTime::SetClockShiftSeconds(std::int64_t seconds) {
  RunState<ClockShift>().seconds = seconds;
}
std::int64_t DateTime::ClockShiftSeconds() { return RunState<ClockShift>().seconds; }

DateTime DateTime::UtcNow() {
  // floor rounds toward the earlier tick for times before 1970 too, where a plain cast would round
  // toward the later one. The clamp then holds a clock outside the calendar at its first or last
  // tick.
  const auto sinceUnixEpoch = chr::floor<TickDuration>(ShiftedNow().time_since_epoch()).count();
  return DateTime(std::clamp(kUnixEpochTicks + sinceUnixEpoch, std::int64_t{0}, kMaxTicks),
                  DateTimeKind::Utc);
}

DateTime DateTime::Now() {
  // localtime_r is not required to notice a changed time zone by itself.
  tzset();
  const auto now = ShiftedNow();
  const auto wholeSeconds = chr::floor<chr::seconds>(now);
  // The calendar conversion works in whole seconds, so the fraction is dropped here and added back
  // at the end. Flooring keeps that fraction from being negative.
  const auto unixSeconds = static_cast<std::time_t>(wholeSeconds.time_since_epoch().count());
  std::tm local{};
  // tm_year counts from 1900. Checking it against shifted bounds comes before 1900 is added below,
  // and sends years outside the calendar to the UTC fallback.
  if (localtime_r(&unixSeconds, &local) == nullptr || local.tm_year < kMinYear - 1900 ||
      local.tm_year > kMaxYear - 1900) {
    Log::Warning("DateTime::Now: the local time could not be read; using UTC");
    // The fallback carries the Utc kind, so its value is not labelled as local time.
    return UtcNow();
  }
  // A leap second (tm_sec 60) has no tick of its own; it is shown as the second before.
  const auto wallClock =
      FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                std::min(local.tm_sec, 59), DateTimeKind::Local);
  if (!wallClock) {
    Log::Warning("DateTime::Now: the local time is not a calendar date; using UTC");
    return UtcNow();
  }
  const std::int64_t subSecond = chr::floor<TickDuration>(now - wholeSeconds).count();
  return DateTime(std::min(wallClock->ticks_ + subSecond, kMaxTicks), DateTimeKind::Local);
}

// ---- Parts ----------------------------------------------------------------------------

int DateTime::Year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::Month() const {
  // A chrono month converts explicitly to unsigned but not to int, hence the two casts; the day
  // works the same way.
  return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month()));
}
int DateTime::Day() const {
  return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day()));
}

// ---- Arithmetic -----------------------------------------------------------------------

DateTime DateTime::AddTicks(std::int64_t ticks) const {
  // Compares against the remaining room instead of adding first, since the sum itself could
  // overflow. With ticks_ between 0 and kMaxTicks neither bound can. At tick 5, moving by -5
  // reaches 0 and moving by -6 throws.
  if (ticks > kMaxTicks - ticks_ || ticks < -ticks_)
    throw std::out_of_range(
        Concat({"DateTime: moving ", Format("yyyy-MM-dd HH:mm:ss").value_or("the date"), " by ",
                std::to_string(ticks), " ticks leaves the years 1-9999"}));
  return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
  // Two checks apply: the conversion refuses amounts too large for any date, then AddTicks refuses
  // those that do not fit from this one.
  return AddTicks(ToTicksOrThrow(seconds, kTicksPerSecond, "seconds"));
}

DateTime DateTime::AddDays(std::int64_t days) const {
  return AddTicks(ToTicksOrThrow(days, kTicksPerDay, "days"));
}

// Negative when `earlier` is in fact the later one. Only the tick counts are subtracted; the kinds
// play no part.
double DateTime::SecondsSince(const DateTime& earlier) const {
  return static_cast<double>(ticks_ - earlier.ticks_) / static_cast<double>(kTicksPerSecond);
}

// ---- Text -----------------------------------------------------------------------------

DateTimeResult<std::string> DateTime::TryFormat(std::string_view format) const {
  auto tokens = Tokenize(format);
  if (!tokens) return {std::nullopt, std::move(tokens.error)};

  const chr::year_month_day date = CivilDate(ticks_);
  // The order must follow the Field enum, because each token picks its number by the field's
  // position.
  const std::array<int, kFieldCount> values = {
      static_cast<int>(date.year()),
      static_cast<int>(static_cast<unsigned>(date.month())),
      static_cast<int>(static_cast<unsigned>(date.day())),
      Hour(),
      Minute(),
      Second(),
      Millisecond()};
  std::string out;
  for (const Token& token : *tokens.value) {
    if (const auto* rule = std::get_if<FieldRule>(&token))
      AppendPadded(out, values[static_cast<std::size_t>(rule->field)], rule->width);
    else
      out += std::get<std::string>(token);
  }
  return {std::move(out), {}};
}

std::optional<std::string> DateTime::Format(std::string_view format) const {
  // Drops the error text; a caller who needs the reason uses TryFormat.
  return TryFormat(format).value;
}

DateTimeResult<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
  auto tokens = Tokenize(format);
  if (!tokens) return {std::nullopt, std::move(tokens.error)};
  const auto refuse = [text, format](std::string_view why) {
    return DateTimeResult<DateTime>{
        std::nullopt, Concat({Quoted(text), " does not match format ", Quoted(format), ": ", why})};
  };

  // Fields the format leaves out keep these starting values, so "09:30" read as "HH:mm" gives
  // 0001-01-01 09:30:00.
  std::array<int, kFieldCount> values = {1, 1, 1, 0, 0, 0, 0};
  std::array<bool, kFieldCount> seen{};
  std::size_t pos = 0;
  for (const Token& token : *tokens.value) {
    // `pos` advances only past characters already matched, so it never exceeds the text's length
    // and substr cannot throw.
    const std::string_view rest = text.substr(pos);
    if (const auto* literal = std::get_if<std::string>(&token)) {
      if (!rest.starts_with(*literal))
        return refuse(
            Concat({"expected ", Quoted(*literal), " at character ", std::to_string(pos + 1)}));
      pos += literal->size();
      continue;
    }
    const FieldRule& rule = std::get<FieldRule>(token);
    const std::string_view digits = rest.substr(0, rule.width);
    // Near the end of the text substr returns fewer characters, which the size check catches.
    // Signs and spaces are refused too: "7" and " 7" both fail where "07" is needed.
    if (digits.size() < rule.width || !std::ranges::all_of(digits, IsAsciiDigit))
      return refuse(Concat({"the ", rule.name, " at character ", std::to_string(pos + 1),
                            " must be ", std::to_string(rule.width), " digits"}));
    int value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    const auto index = static_cast<std::size_t>(rule.field);
    // A field may appear twice if both agree: for "dd/dd", "05/05" is accepted and "05/06" is
    // refused.
    if (seen[index] && values[index] != value)
      return refuse(Concat({"the ", rule.name, " is given twice with different values"}));
    values[index] = value;
    seen[index] = true;
    pos += rule.width;
  }
  if (pos != text.size())
    return refuse(Concat({"unexpected ", Quoted(text.substr(pos)), " after the last field"}));

  // The loop has checked digits only, not ranges. "2023-02-29" gets this far and is refused here,
  // as is an hour of 24.
  const auto date = FromParts(values[0], values[1], values[2], values[3], values[4], values[5]);
  if (!date) return refuse("no such date or time");
  // FromParts takes no milliseconds, so they are added afterwards. Three digits hold at most 999,
  // which never carries into the next second.
  return {date->AddTicks(values[6] * kTicksPerMillisecond), {}};
}

std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
  return TryParseExact(text, format).value;
}

}  // namespace engine
