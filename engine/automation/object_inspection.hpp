#pragma once
// What tools see of a scene object: activation, transform, screen rectangle, the values of
// its user-interface parts and the types of its components.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/automation/session.hpp"
#include "engine/core/game_object.hpp"

namespace engine::automation {

// The fields of a "find" answer for a found object.
[[nodiscard]] Json DescribeObject(const GameObject& object);
// {"name","active","children"} down the whole subtree, children in scene order.
[[nodiscard]] Json TreeOf(const GameObject& object);
// "engine::Button" rather than the compiler's mangled name.
[[nodiscard]] std::string ReadableTypeName(const std::type_info& type);
[[nodiscard]] std::vector<std::string> ComponentTypeNames(const GameObject& object);

}  // namespace engine::automation
