/*
 * Turns floats into JSON by way of their shortest decimal text, and builds the vector, colour and
 * rectangle arrays from that one conversion, so a non-finite component becomes null in its own
 * slot while the others survive.
 */
#include "engine/automation/json_values.hpp"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace engine::automation {

Json JsonNumber(float value) {
  if (!std::isfinite(value)) return nullptr;  // JSON has no infinities
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = static_cast<double>(value);
  // Parsing the short text as a double gives the nearest double to it: 0.1f prints as "0.1" and
  // comes back as 0.1, not as the widened float.
  std::from_chars(text, written.ptr, shortest);
  return shortest;
}

Json JsonArray(Vec3 v) { return Json::array({JsonNumber(v.x), JsonNumber(v.y), JsonNumber(v.z)}); }

Json JsonArray(Color c) {
  return Json::array({JsonNumber(c.r), JsonNumber(c.g), JsonNumber(c.b), JsonNumber(c.a)});
}

Json JsonArray(const Rect& r) {
  return Json::array({JsonNumber(r.x), JsonNumber(r.y), JsonNumber(r.width), JsonNumber(r.height)});
}

Json JsonValue(const InspectValue& value) {
  return std::visit(
      [](const auto& v) -> Json {
        using T = std::decay_t<decltype(v)>;
        // An empty value becomes null. A double needs no shortening, only the check for infinities
        // and NaN; other alternatives convert directly.
        if constexpr (std::is_same_v<T, std::monostate>)
          return nullptr;
        else if constexpr (std::is_same_v<T, double>)
          return std::isfinite(v) ? Json(v) : Json(nullptr);
        else
          return v;
      },
      value);
}

}  // namespace engine::automation
