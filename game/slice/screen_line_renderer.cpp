/*
 * Follows one press of the primary button through Update, frame by frame, and hands the finished
 * stroke to the subscribed listeners. The stroke is kept as two viewport points and becomes world
 * points only on release, so the camera of that frame decides where the line lies.
 */
#include "game/slice/screen_line_renderer.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/event_system.hpp"

namespace {

// Without an event system, no press counts as being on a control.
bool OnAControl() {
  const engine::EventSystem* events = engine::EventSystem::Current();
  return events && events->IsPointerOverGameObject();
}

}  // namespace

std::uint64_t ScreenLineRenderer::Subscribe(LineListener listener) {
  listeners_.emplace_back(nextId_, std::move(listener));
  // Ids count up and are not reused, so an old id cannot remove a later listener.
  return nextId_++;
}

void ScreenLineRenderer::Unsubscribe(std::uint64_t id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

engine::Camera* ScreenLineRenderer::Camera() const {
  if (engine::Camera* set = cam.get()) return set;
  return engine::Camera::main();
}

engine::Vec3 ScreenLineRenderer::PointerViewport() const {
  const engine::Vec2 p = engine::Input::mousePosition();
  return {p.x / static_cast<float>(engine::Screen::width()),
          p.y / static_cast<float>(engine::Screen::height()), 0};
}

void ScreenLineRenderer::Update() {
  // A press on a button (the home button) is the button's, not the start of a cut.
  if (!dragging && engine::Input::GetMouseButtonDown(0) && !OnAControl()) {
    start = PointerViewport();
    end = start;
    dragging = true;
  }
  // A new press falls through to here, so a release in the same frame still ends the stroke.
  if (!dragging) return;
  end = PointerViewport();
  if (!engine::Input::GetMouseButtonUp(0)) return;
  dragging = false;
  engine::Camera* camera = Camera();
  if (!camera) {
    engine::Log::Warning("ScreenLineRenderer: no camera to cut through; the stroke is ignored");
    return;
  }
  if (listeners_.empty()) return;
  const engine::Ray first = camera->ViewportPointToRay(start);
  const engine::Ray second = camera->ViewportPointToRay(end);
  const float near = camera->nearClipPlane;
  const engine::Vec3 a = first.origin + first.direction * near;
  const engine::Vec3 b = second.origin + second.direction * near;
  // A listener may unsubscribe (its scene ends) while it hears the line.
  const auto snapshot = listeners_;
  // A listener removed by an earlier one during this loop still hears this line.
  for (const auto& [id, listener] : snapshot) listener(a, b, second.direction);
}
