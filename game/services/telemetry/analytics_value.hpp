#pragma once
// What the analytics client stores for an event: each parameter a name with a 64-bit
// integer, a double or a text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Lumora::Util {

class AnalyticsValue {
 public:
  using Stored = std::variant<std::int64_t, double, std::string>;

  [[nodiscard]] static AnalyticsValue Integer(std::int64_t value) { return AnalyticsValue(value); }
  [[nodiscard]] static AnalyticsValue Floating(double value) { return AnalyticsValue(value); }
  [[nodiscard]] static AnalyticsValue Text(std::string value) {
    return AnalyticsValue(std::move(value));
  }

  [[nodiscard]] const Stored& stored() const { return stored_; }
  [[nodiscard]] bool isInteger() const { return std::holds_alternative<std::int64_t>(stored_); }
  [[nodiscard]] bool isFloating() const { return std::holds_alternative<double>(stored_); }
  [[nodiscard]] bool isString() const { return std::holds_alternative<std::string>(stored_); }
  // The value as the log shows it.
  [[nodiscard]] std::string text() const;

  bool operator==(const AnalyticsValue&) const = default;

 private:
  explicit AnalyticsValue(Stored stored) : stored_(std::move(stored)) {}
  Stored stored_;
};

struct AnalyticsParameter {
  std::string name;
  AnalyticsValue value;

  bool operator==(const AnalyticsParameter&) const = default;
};

struct AnalyticsEvent {
  std::string key;
  std::optional<std::vector<AnalyticsParameter>> parameters;  // none: logged without any

  // The value of the first parameter with this name, if any.
  [[nodiscard]] const AnalyticsValue* Find(std::string_view name) const;
};

}  // namespace Lumora::Util
