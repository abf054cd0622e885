#include "game/services/patcher/patcher_run_state.hpp"

#include "engine/core/run_context.hpp"

namespace Lumora::Util::Patcher {

PatcherRunState& PatcherRunState::Current() { return engine::RunState<PatcherRunState>(); }

}  // namespace Lumora::Util::Patcher
