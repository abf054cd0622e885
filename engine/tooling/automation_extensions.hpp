#pragma once
// Commands that layers above the engine add to the automation interface (the game's
// dialogs, its event log, its analytics), registered at start-up and served by the
// automation server beside its own commands.
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// What an added command may ask of the running session.
class AutomationContext {
 public:
  virtual ~AutomationContext() = default;
  // Taps the middle of the named object's screen rectangle through the real input path;
  // throws AutomationRefusal when no such object is on screen.
  virtual void TapObject(const std::string& name) = 0;
  virtual void StepFrames(int frames) = 0;
};

// Thrown by a command to refuse a request; the client gets the message.
class AutomationRefusal : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AutomationExtension {
  using Json = nlohmann::ordered_json;
  std::string name;
  std::string usage;
  std::vector<std::string> arguments;  // besides "cmd"; any other is refused
  // The answer's fields after "ok".
  std::function<Json(const Json& request, AutomationContext& context)> run;
};

class AutomationExtensions {
 public:
  // A later command of the same name replaces the earlier one.
  static void Register(AutomationExtension command);
  [[nodiscard]] static const std::vector<AutomationExtension>& All();
};

}  // namespace engine
