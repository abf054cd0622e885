/*
 * Step takes the world and the added systems through one frame in a fixed order, and the
 * scene-loaded callback reaches the same systems.
 */
#include "engine/core/engine.hpp"

#include <algorithm>

#include "engine/core/run_context.hpp"

namespace engine {
Engine::Engine() : previous_(RunCurrent<Engine>()) {
  RunCurrent<Engine>() = this;
  scenes_.onSceneLoaded = [this](const std::string&) {
    for (FrameSystem* s : systems_) s->SceneLoaded();
  };
}

Engine::~Engine() {
  // Hands the role back only if this engine still holds it: with B created after A, destroying B
  // makes A current again.
  if (RunCurrent<Engine>() == this) RunCurrent<Engine>() = previous_;
}

Engine* Engine::Current() { return RunCurrent<Engine>(); }

void Engine::AddSystem(FrameSystem* system) { systems_.push_back(system); }
void Engine::RemoveSystem(FrameSystem* system) { std::erase(systems_, system); }

void Engine::Step(float frameSeconds) {
  world_.BeginFrame(frameSeconds);
  // One loop per phase: with systems A and B, both have sampled input before the world runs its
  // starts.
  for (FrameSystem* s : systems_) s->SampleInput();
  world_.RunStarts();
  for (FrameSystem* s : systems_) s->Physics();
  for (FrameSystem* s : systems_) s->Events();
  world_.RunUpdates();
  world_.RunRoutines();
  for (FrameSystem* s : systems_) s->Render();
  world_.RunEndOfFrame();
  scenes_.ProcessEndOfFrame();
  world_.AdvanceTime();
  for (FrameSystem* s : systems_) s->AfterTimeAdvance(frameSeconds);
}

void Engine::LoadSceneNow(const std::string& name) { scenes_.LoadNow(name); }

}  // namespace engine
