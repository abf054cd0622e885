#pragma once
// Named values of the game that tools may read (the current step, the ending index): the
// game registers a reader per value; the automation interface reports them all.
#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using InspectValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

class Inspector {
 public:
  using Reader = std::function<InspectValue()>;
  // Registering a name again replaces its reader.
  static void Register(std::string name, Reader reader);
  [[nodiscard]] static std::vector<std::pair<std::string, InspectValue>> ReadAll();
};

}  // namespace engine
