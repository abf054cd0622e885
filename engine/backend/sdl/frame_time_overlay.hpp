#pragma once
// A developer's read-out of frame times in the top-left corner: frames a second, the
// milliseconds from one frame to the next, and how many of them the frame's own work took;
// averaged over half a second so the figures can be read.
#include <string>

#include "engine/drawing/draw_list.hpp"

namespace engine::sdl {

class FrameTimeOverlay {
 public:
  void Toggle() { visible_ = !visible_; }
  [[nodiscard]] bool visible() const { return visible_; }

  // The real time since the previous frame began, and the part this frame worked.
  void Record(double frameSeconds, double workSeconds);
  // The read-out over the rest of the frame, sized for a screen `screenHeight` tall.
  void AppendTo(DrawList& list, int screenHeight) const;
  [[nodiscard]] const std::string& label() const { return label_; }

 private:
  bool visible_ = false;
  double frameSum_ = 0;
  double workSum_ = 0;
  int frames_ = 0;
  std::string label_ = "-- fps";
};

}  // namespace engine::sdl
