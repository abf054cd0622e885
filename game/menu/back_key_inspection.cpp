/*
 * Registers a callback that looks the watcher up itself instead of keeping a pointer, so
 * registration may come before any watcher exists.
 */
#include "game/menu/back_key_inspection.hpp"

#include <string>

#include "engine/core/inspect.hpp"
#include "game/shell/escape_manager.hpp"

void RegisterBackKeyInspection() {
  engine::Inspector::Register("backKey", [] {
    const EscapeManager* watcher = EscapeManager::Existing();
    if (!watcher) return engine::InspectValue(std::monostate{});
    // Tested before the return to the menu, so it wins if both hold.
    if (watcher->isInExitWindow()) return engine::InspectValue(std::string("exitWindow"));
    if (watcher->isReturningToMenu()) return engine::InspectValue(std::string("returning"));
    return engine::InspectValue(std::string("polling"));
  });
}
