/*
 * Passes start-up requests on to their services; RunPatcher keeps its caller waiting until the
 * patcher's routine ends.
 */
#include "game/title/title_start_up.hpp"

#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/shell/escape_manager.hpp"

namespace title_start_up {

engine::Routine RunPatcher() { co_await Lumora::Util::Patcher::LumoPatcherModule::LumoPatchInit(); }

void EnsureBackKeyWatcher() { static_cast<void>(EscapeManager::Instance()); }

}  // namespace title_start_up
