#include "engine/tooling/automation_extensions.hpp"

#include <algorithm>

#include "engine/core/run_context.hpp"

namespace engine {
namespace {
// The run's added commands, registered at the start of the run by the program (or a test).
struct RegisteredExtensions {
  std::vector<AutomationExtension> commands;
};

std::vector<AutomationExtension>& Registered() { return RunState<RegisteredExtensions>().commands; }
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
