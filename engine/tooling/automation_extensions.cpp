/*
 * Keeps the added commands in one process-wide list, in order of first registration and with
 * unique names.
 */
#include "engine/tooling/automation_extensions.hpp"

#include <algorithm>

namespace engine {
namespace {
// Built on first use, so registering works even from a static initialiser in another file.
std::vector<AutomationExtension>& Registered() {
  static std::vector<AutomationExtension> commands;
  return commands;
}
}  // namespace

void AutomationExtensions::Register(AutomationExtension command) {
  auto& all = Registered();
  auto same = std::find_if(all.begin(), all.end(),
                           [&](const AutomationExtension& c) { return c.name == command.name; });
  if (same != all.end())
    *same = std::move(command);
  else
    all.push_back(std::move(command));
}

const std::vector<AutomationExtension>& AutomationExtensions::All() { return Registered(); }

}  // namespace engine
