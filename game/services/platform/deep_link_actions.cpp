#include "game/services/platform/deep_link_actions.hpp"

#include <cctype>
#include <map>

#include "engine/core/run_context.hpp"

namespace Lumora::Util {
namespace {

struct DeepLinkActionsState {
  std::map<std::string, DeepLinkActions::Action> actions;
};

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

void DeepLinkActions::Register(std::string name, Action action) {
  engine::RunState<DeepLinkActionsState>().actions[Lower(name)] = std::move(action);
}

bool DeepLinkActions::Run(std::string_view name) {
  auto& actions = engine::RunState<DeepLinkActionsState>().actions;
  const auto found = actions.find(Lower(name));
  if (found == actions.end() || !found->second) return false;
  // A copy: the action may load a scene whose set-up registers actions again.
  const Action action = found->second;
  action();
  return true;
}

}  // namespace Lumora::Util
