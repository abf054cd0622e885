#pragma once
// Objects named by a request: "name" or "path" ("go_steps/Mix": the first object in scene
// order whose own and ancestors' names end with it, inactive ones included), optionally
// among the descendants of the first object named by "under".
#include <optional>
#include <string>

#include "engine/automation/arguments.hpp"
#include "engine/core/world.hpp"

namespace engine::automation {

struct ObjectQuery {
  std::string path;
  std::optional<std::string> under;
  // "checkBtn" or "checkBtn" under "go_steps", for messages.
  [[nodiscard]] std::string Describe() const;
};

// Throws when the request names no object, or names it twice.
[[nodiscard]] ObjectQuery ObjectQueryFrom(const Arguments& args);
[[nodiscard]] bool NamesObject(const Arguments& args);
// nullptr when there is no such object (or no such "under").
[[nodiscard]] GameObject* FindObject(const World& world, const ObjectQuery& query);
// The names from the root down, joined by "/".
[[nodiscard]] std::string FullPath(const GameObject& object);

}  // namespace engine::automation
