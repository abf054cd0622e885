#pragma once
// Turns the pointer into presses, clicks and drags on the topmost element under it.
// Canvases are searched by sorting order, and within a canvas later elements lie on top.
// Extra raycasters (the world's colliders) can take part below the canvases.
#include <functional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/ui/pointer_events.hpp"

namespace engine {

class EventSystem final : public FrameSystem {
 public:
  explicit EventSystem(Engine& engine);
  ~EventSystem() override;
  [[nodiscard]] static EventSystem* Current();

  // Pixels a finger must travel before a press becomes a drag.
  float dragThreshold = 10;

  // The topmost element that takes touches at a screen point, or nullptr.
  [[nodiscard]] GameObject* RaycastUI(Vec2 screen) const;
  [[nodiscard]] GameObject* Raycast(Vec2 screen) const;
  [[nodiscard]] bool IsPointerOverGameObject() const;

  // A raycaster below the canvases: returns the object hit at a screen point.
  using Raycaster = std::function<GameObject*(Vec2 screen)>;
  void AddRaycaster(Raycaster raycaster) { raycasters_.push_back(std::move(raycaster)); }

  void Events() override;

 private:
  Engine& engine_;
  std::vector<Raycaster> raycasters_;
  Ref<GameObject> pressed_;  // handler of the press
  Ref<GameObject> clickTarget_;
  Ref<GameObject> dragTarget_;
  bool dragging_ = false;
  bool eligibleForClick_ = false;
  Vec2 pressPosition_{};
  Vec2 lastPosition_{};
  EventSystem* previous_ = nullptr;
};

}  // namespace engine
