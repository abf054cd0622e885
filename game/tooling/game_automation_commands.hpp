#pragma once
// The game's own commands of the automation interface: its dialogs and toasts, and the
// analytics events it logged.
namespace game_tooling {

void RegisterGameAutomationCommands();

}  // namespace game_tooling
