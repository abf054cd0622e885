#pragma once
// Typed reads of a request's arguments. A wrong type or a value out of range throws a
// CommandError that names the argument, so a client sees what to fix.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/automation/session.hpp"
#include "engine/core/math.hpp"

namespace engine::automation {

class Arguments {
 public:
  explicit Arguments(const Json& request) : request_(request) {}

  [[nodiscard]] bool Has(const char* key) const { return request_.contains(key); }
  [[nodiscard]] const Json& request() const { return request_; }
  [[nodiscard]] const Json* Find(const char* key) const;

  [[nodiscard]] std::string String(const char* key) const;
  [[nodiscard]] std::optional<std::string> OptionalString(const char* key) const;
  [[nodiscard]] std::optional<std::int64_t> OptionalInteger(const char* key, std::int64_t min,
                                                            std::int64_t max) const;
  [[nodiscard]] std::optional<double> OptionalNumber(const char* key, double min, double max) const;

 private:
  const Json& request_;
};

// A screen point [x, y] in pixels; `what` names it in the error message.
[[nodiscard]] Vec2 ScreenPointFrom(const Json& value, const std::string& what);
// Coordinates beyond this are no place on any screen and would not survive as floats.
inline constexpr double kMaxCoordinate = 1e6;

}  // namespace engine::automation
