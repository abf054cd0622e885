#pragma once
// What the title's start-up chain asks of the services around it, in one place: the
// content patcher's start-up routine and the back-key watcher that must exist from the
// title on.
#include "engine/core/routine.hpp"

namespace title_start_up {

// Ends when the patcher's version, patch and content-list steps are done (never, when the
// patcher stops on its first-launch dialog).
engine::Routine RunPatcher();

// Makes the process's back-key watcher if it does not exist yet.
void EnsureBackKeyWatcher();

}  // namespace title_start_up
