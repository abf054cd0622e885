/*
 * Gathers frame and work times until half a second has passed, then turns their averages into one
 * line of text that stands until the next window closes. Recording goes on while the read-out is
 * hidden, so it has current figures as soon as it is shown.
 */
#include "engine/backend/sdl/frame_time_overlay.hpp"

#include <algorithm>
#include <cstdio>

namespace engine::sdl {
namespace {
constexpr double kWindowSeconds = 0.5;
}

void FrameTimeOverlay::Record(double frameSeconds, double workSeconds) {
  frameSum_ += frameSeconds;
  workSum_ += workSeconds;
  ++frames_;
  if (frameSum_ < kWindowSeconds) return;
  // At least one frame has been counted here, so the division holds. Thirty frames summing to 0.5
  // s average 0.0167 s, shown as 60 fps and 16.7 ms.
  const double frame = frameSum_ / frames_, work = workSum_ / frames_;
  char text[64];
  std::snprintf(text, sizeof text, "%.0f fps  %.1f ms  work %.1f ms", frame > 0 ? 1.0 / frame : 0.0,
                frame * 1000.0, work * 1000.0);
  label_ = text;
  frameSum_ = workSum_ = 0;
  frames_ = 0;
}

void FrameTimeOverlay::AppendTo(DrawList& list, int screenHeight) const {
  if (!visible_) return;
  // Legible on any window: 1/30 of the height, never smaller than 14 pixels.
  const float size = std::max(14.0f, static_cast<float>(screenHeight) / 30.0f);
  // y grows upwards here, so the top edge is the screen height: at 1080 the text size is 36 and
  // the panel covers y 1026 to 1080, 504 wide.
  const float top = static_cast<float>(screenHeight);
  const float width = size * 14, height = size * 1.5f;
  DrawQuad panel;
  panel.corners = {Vec2{0, top - height}, Vec2{0, top}, Vec2{width, top},
                   Vec2{width, top - height}};
  panel.color = {0, 0, 0, 0.6f};
  list.commands.emplace_back(panel);
  DrawText text;
  text.text = label_;
  text.corners = panel.corners;
  text.pixelSize = size;
  text.color = {1, 1, 0.6f, 1};
  list.commands.emplace_back(std::move(text));
}

}  // namespace engine::sdl
