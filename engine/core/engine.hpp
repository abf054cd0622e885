#pragma once
// The running game: its world, scene manager and the systems that take part in each
// frame. A backend (headless or desktop) owns an Engine and drives Step().
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"

namespace engine {

// A subsystem that takes part in the frame (input, physics, UI events, audio, drawing).
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;
  virtual void SampleInput() {}
  virtual void Physics() {}
  virtual void Events() {}
  virtual void Render() {}
  virtual void AfterTimeAdvance(float /*realSeconds*/) {}
  virtual void SceneLoaded() {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine* Current();

  [[nodiscard]] World& world() { return world_; }
  [[nodiscard]] SceneManager& scenes() { return scenes_; }

  // Systems are not owned; they take part in phase order, in the order added.
  void AddSystem(FrameSystem* system);
  void RemoveSystem(FrameSystem* system);

  // One frame: input, starts, physics, events, updates, routines, render, end of frame
  // (end-of-frame routines, destruction, scene switch), then time advances.
  void Step(float frameSeconds);
  void LoadSceneNow(const std::string& name);

 private:
  World world_;
  SceneManager scenes_;
  std::vector<FrameSystem*> systems_;
  Engine* previous_ = nullptr;
};

}  // namespace engine
