#pragma once
// Who the game is to the system it runs on: its name, its version, what it calls itself
// on the network and where its data lives. The game's own tests start the engine with it
// as the program does.
#include "engine/runtime/engine_host.hpp"

namespace marulo {

[[nodiscard]] engine::ProductIdentity Product();

}  // namespace marulo
