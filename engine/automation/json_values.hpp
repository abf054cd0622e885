#pragma once
// Engine values as answer fields. Floats are written with the fewest digits that read back
// as the same float, so 0.1f is 0.1 rather than 0.10000000149011612.
#include "engine/automation/session.hpp"
#include "engine/core/inspect.hpp"
#include "engine/core/math.hpp"

namespace engine::automation {

[[nodiscard]] Json JsonNumber(float value);
[[nodiscard]] Json JsonArray(Vec3 v);
[[nodiscard]] Json JsonArray(Color c);
[[nodiscard]] Json JsonArray(const Rect& r);  // [x, y, width, height]
[[nodiscard]] Json JsonValue(const InspectValue& value);

}  // namespace engine::automation
