#pragma once
// Registers every scene and prefab builder of the game. Idempotent.
namespace content {
void RegisterAll();
}
