/*
 * Reads named values out of a JSON request and checks their type and range before handing them on.
 * The optional readers return nothing only when the key is absent; a value that is present but
 * wrong, null included, throws a CommandError.
 */
#include "engine/automation/arguments.hpp"

#include <cmath>

namespace engine::automation {
namespace {

std::string Quoted(const char* key) { return std::string("\"") + key + "\""; }

std::string Range(double min, double max) {
  // Formats the bounds as JSON numbers, so 0.5 reads "0.5" and not "0.500000".
  auto text = [](double v) {
    Json number = v;
    return number.dump();
  };
  return text(min) + " to " + text(max);
}

}  // namespace

// The pointer leads into the request, which this class only refers to, so the request must outlive
// it.
const Json* Arguments::Find(const char* key) const {
  auto it = request_.find(key);
  return it == request_.end() ? nullptr : &*it;
}

std::string Arguments::String(const char* key) const {
  auto value = OptionalString(key);
  if (!value) throw CommandError("missing " + Quoted(key));
  return *value;
}

std::optional<std::string> Arguments::OptionalString(const char* key) const {
  const Json* value = Find(key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw CommandError(Quoted(key) + " must be a string");
  return value->get<std::string>();
}

std::optional<std::int64_t> Arguments::OptionalInteger(const char* key, std::int64_t min,
                                                       std::int64_t max) const {
  const Json* value = Find(key);
  if (!value) return std::nullopt;
  const std::string problem = Quoted(key) + " must be a whole number from " + std::to_string(min) +
                              " to " + std::to_string(max);
  // Parsed integers without a minus sign are stored as unsigned. Comparing before the cast
  // matters: 9223372036854775808 would otherwise turn negative.
  if (value->is_number_unsigned()) {
    const auto v = value->get<std::uint64_t>();
    if (v > static_cast<std::uint64_t>(max)) throw CommandError(problem);
    return static_cast<std::int64_t>(v);
  }
  // A number written with a fraction, even 3.0, is refused here.
  if (!value->is_number_integer()) throw CommandError(problem);
  const auto v = value->get<std::int64_t>();
  if (v < min || v > max) throw CommandError(problem);
  return v;
}

std::optional<double> Arguments::OptionalNumber(const char* key, double min, double max) const {
  const Json* value = Find(key);
  if (!value) return std::nullopt;
  const std::string problem = Quoted(key) + " must be a number from " + Range(min, max);
  if (!value->is_number()) throw CommandError(problem);
  const auto v = value->get<double>();
  // NaN passes both range comparisons, so it needs the separate finite test.
  if (!std::isfinite(v) || v < min || v > max) throw CommandError(problem);
  return v;
}

Vec2 ScreenPointFrom(const Json& value, const std::string& what) {
  const std::string problem = what + " must be [x, y] in screen pixels";
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number())
    throw CommandError(problem);
  const auto x = value[0].get<double>();
  const auto y = value[1].get<double>();
  // The limit is checked on the doubles, before they are narrowed to float.
  if (std::abs(x) > kMaxCoordinate || std::abs(y) > kMaxCoordinate) throw CommandError(problem);
  return {static_cast<float>(x), static_cast<float>(y)};
}

}  // namespace engine::automation
