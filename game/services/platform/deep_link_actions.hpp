#pragma once
// What a link into the game can ask for, by action name ("marulo://kitchen" asks for
// "kitchen"): the game registers its actions once per run, and a parsed link runs the one
// it names (LumoDeepLinkParser::Action). A name nobody registered only leaves a log line.
//
//   DeepLinkActions::Register("kitchen", [] { engine::SceneManager::LoadScene("PizzaScene"); });
//   LumoDeepLinkParser("marulo://kitchen").Action();
//
// Main thread only; the actions belong to the run.
#include <functional>
#include <string>
#include <string_view>

namespace Lumora::Util {

class DeepLinkActions {
 public:
  using Action = std::function<void()>;
  // Names compare without case; registering a name again replaces its action.
  static void Register(std::string name, Action action);
  // Runs the action named, and says whether there was one.
  static bool Run(std::string_view name);
};

}  // namespace Lumora::Util
