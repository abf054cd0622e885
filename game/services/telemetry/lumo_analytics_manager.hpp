#pragma once
// The game's one door to analytics: an event key with named, typed parameters. Until the
// analytics client is connected, each event is written to the log and kept in a short
// in-memory list (the newest kRecordedLimit events) that tests and tools read.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "game/services/platform/data_type_utils.hpp"

namespace Lumora::Util {

// A parameter's value as analytics stores it: whole numbers as 64-bit integers, floating
// numbers as doubles, everything else as text.
class AnalyticsValue {
 public:
  using Stored = std::variant<std::int64_t, double, std::string>;

  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>) AnalyticsValue(T value)
      : stored_(ToInt64(value)) {}  // NOLINT: a value reads as itself
  template <std::floating_point T>
  AnalyticsValue(T value) : stored_(static_cast<double>(value)) {}                 // NOLINT
  AnalyticsValue(Decimal value);                                                   // NOLINT
  AnalyticsValue(bool value) : stored_(std::string(value ? "true" : "false")) {}   // NOLINT
  AnalyticsValue(char value) : stored_(std::string(1, value)) {}                   // NOLINT
  AnalyticsValue(std::string value) : stored_(std::move(value)) {}                 // NOLINT
  AnalyticsValue(std::string_view value) : stored_(std::string(value)) {}          // NOLINT
  AnalyticsValue(const char* value) : stored_(std::string(value ? value : "")) {}  // NOLINT

  [[nodiscard]] const Stored& stored() const { return stored_; }
  [[nodiscard]] bool isInteger() const { return std::holds_alternative<std::int64_t>(stored_); }
  [[nodiscard]] bool isFloating() const { return std::holds_alternative<double>(stored_); }
  [[nodiscard]] bool isString() const { return std::holds_alternative<std::string>(stored_); }
  // The value as the log shows it.
  [[nodiscard]] std::string text() const;

  bool operator==(const AnalyticsValue&) const = default;

 private:
  template <typename T>
  static std::int64_t ToInt64(T value) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      if (value > static_cast<T>(INT64_MAX)) return ClampedUnsigned();
    }
    return static_cast<std::int64_t>(value);
  }
  static std::int64_t ClampedUnsigned();  // logs that the number was too large
  Stored stored_;
};

// Parameters in the order they are given; each entry becomes one analytics parameter.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

struct AnalyticsEvent {
  std::string key;
  std::optional<AnalyticsParams> parameters;  // none: an event without parameters

  // The value of the first parameter with this name, if any.
  [[nodiscard]] const AnalyticsValue* Find(std::string_view name) const;
};

class LumoAnalyticsManager {
 public:
  static constexpr std::size_t kRecordedLimit = 256;

  static void SendEventLog(const std::string& eventKey,
                           std::optional<AnalyticsParams> diParms = std::nullopt);

  // Oldest first.
  [[nodiscard]] static const std::vector<AnalyticsEvent>& RecordedEvents();
  static void ClearRecordedEvents();
};

}  // namespace Lumora::Util
