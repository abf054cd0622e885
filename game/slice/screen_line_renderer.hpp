#pragma once
// Turns a press, drag and release of the primary pointer into a cutting line: on release
// it raises OnLineDrawn with the points where rays from the camera through the press and
// the release meet the near plane, and the second ray's direction (`depth`).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/render/camera.hpp"

class ScreenLineRenderer : public engine::Component {
 public:
  using LineListener =
      std::function<void(engine::Vec3 start, engine::Vec3 end, engine::Vec3 depth)>;

  bool dragging = false;
  engine::Vec3 start{};  // viewport points
  engine::Vec3 end{};
  engine::Ref<engine::Camera> cam;  // the main camera when not set
  // How a drawn stroke would look where the scene draws it itself; the puzzle's scenes
  // show the stroke with `Lines`.
  float thickness = 0.01f;
  float dashLength = 0.02f;
  float GAP = 0.05f;
  bool drawQuads = false;
  bool drawDashed = false;

  // Listeners until they unsubscribe with the answer.
  std::uint64_t Subscribe(LineListener listener);
  void Unsubscribe(std::uint64_t id);
  [[nodiscard]] bool HasListeners() const { return !listeners_.empty(); }

  void Update() override;

 private:
  [[nodiscard]] engine::Camera* Camera() const;
  [[nodiscard]] engine::Vec3 PointerViewport() const;

  std::vector<std::pair<std::uint64_t, LineListener>> listeners_;
  std::uint64_t nextId_ = 1;
};
