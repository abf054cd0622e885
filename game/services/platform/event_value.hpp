#pragma once
// A value the game attaches to an analytics event, kept with its own runtime type so
// that the analytics manager decides from that type (through DataTypeUtils) how the
// client stores it, and with its text form for the log and for text parameters.
#include <any>
#include <charconv>
#include <concepts>
#include <limits>
#include <locale>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "game/services/platform/data_type_utils.hpp"

namespace Lumora::Util {

namespace event_value_detail {

template <typename T>
concept Streamable = requires(std::ostream& out, const T& value) {
  out << value;
};

template <typename T>
std::string TextOf(const T& value) {
  if constexpr (std::same_as<T, std::string>) {
    return value;
  } else if constexpr (std::same_as<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::same_as<T, char>) {
    return std::string(1, value);
  } else if constexpr (std::integral<T>) {
    return std::to_string(value);
  } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc{} ? std::string(buffer, end) : std::string();
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    if constexpr (std::same_as<T, Decimal>) {
      out.precision(std::numeric_limits<long double>::digits10);
      out << value.value;
    } else {
      out << value;
    }
    return out.str();
  }
}

// Texts are kept as std::string whatever form they were given in, so that no value
// points into the caller's memory.
template <typename T>
using Kept = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string,
                                std::remove_cvref_t<T>>;

template <typename T>
concept Keepable = std::is_convertible_v<T, std::string_view> || std::is_arithmetic_v<T> ||
    std::is_enum_v<T> || std::same_as<T, Decimal> || Streamable<T>;

}  // namespace event_value_detail

class EventValue {
 public:
  template <typename T>
  requires(event_value_detail::Keepable<std::remove_cvref_t<T>> &&
           !std::same_as<std::remove_cvref_t<T>, EventValue>) EventValue(T&& value)  // NOLINT
      : EventValue(Keep(std::forward<T>(value))) {}

  [[nodiscard]] const std::any& value() const { return value_; }
  [[nodiscard]] std::type_index type() const { return value_.type(); }
  [[nodiscard]] std::string text() const { return textOf_(value_); }

 private:
  using TextFunction = std::string (*)(const std::any&);

  template <typename Stored>
  static std::string TextOfAny(const std::any& value) {
    return event_value_detail::TextOf(*std::any_cast<Stored>(&value));
  }

  template <typename T>
  static EventValue Keep(T&& value) {
    using Stored = event_value_detail::Kept<T>;
    if constexpr (std::same_as<Stored, std::string> && std::is_pointer_v<std::decay_t<T>>) {
      const char* text = value;  // a null text reads as empty
      return EventValue(std::any(std::string(text ? text : "")), &TextOfAny<std::string>);
    } else if constexpr (std::same_as<Stored, std::string>) {
      return EventValue(std::any(std::string(std::string_view(value))), &TextOfAny<Stored>);
    } else {
      return EventValue(std::any(Stored(std::forward<T>(value))), &TextOfAny<Stored>);
    }
  }

  EventValue(std::any value, TextFunction textOf) : value_(std::move(value)), textOf_(textOf) {}

  std::any value_;
  TextFunction textOf_;
};

// An event's parameters: each key with its value, in the order given.
using AnalyticsParams = std::vector<std::pair<std::string, EventValue>>;

}  // namespace Lumora::Util
