#pragma once
// The commands the server knows, by name, and the answer to one request line.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/automation/arguments.hpp"
#include "engine/automation/session.hpp"

namespace engine::automation {

struct Command {
  std::string name;
  std::string usage;  // what "help" shows
  // Argument names the command reads besides "cmd"; any other is refused, so that a
  // misspelt argument does not silently fall back to a default.
  std::vector<std::string> arguments;
  // The answer's fields after "ok"; throws CommandError to refuse.
  std::function<Json(const Arguments&, Session&)> run;
};

class CommandDispatcher {
 public:
  CommandDispatcher() = default;
  CommandDispatcher(const CommandDispatcher&) = delete;
  CommandDispatcher& operator=(const CommandDispatcher&) = delete;

  void Add(Command command);
  [[nodiscard]] const std::vector<Command>& commands() const { return commands_; }

  // {"ok":true,...} or {"ok":false,"error":...}; never throws for bad input.
  [[nodiscard]] Json Answer(std::string_view line, Session& session) const;

 private:
  [[nodiscard]] Json Run(const Json& request, Session& session) const;
  [[nodiscard]] const Command* FindCommand(std::string_view name) const;
  std::vector<Command> commands_;
};

// Every command of the protocol, in the order "help" lists them.
void AddSessionCommands(CommandDispatcher& dispatcher);  // help, quit
void AddTimeCommands(CommandDispatcher& dispatcher);     // step, scene, load
void AddInspectionCommands(CommandDispatcher& dispatcher);
void AddInputCommands(CommandDispatcher& dispatcher);
void AddPreferenceCommands(CommandDispatcher& dispatcher);
void AddDiagnosticCommands(CommandDispatcher& dispatcher);
void AddNetworkCommands(CommandDispatcher& dispatcher);  // settle, urls, app
// The commands the game registered; last, so that they may not shadow the ones above.
void AddExtensionCommands(CommandDispatcher& dispatcher);

}  // namespace engine::automation
