#pragma once
// Whether a window must draw this frame: only when what the frame shows differs from what
// it drew last, or when the window lost its picture (shown again, resized). Anything that
// animates (tweens, animators, particles, a playing video) changes the frame's draw list,
// so it redraws every frame it moves; a still screen draws nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/drawing/draw_list.hpp"

namespace engine {

class RedrawDecision {
 public:
  // True when `list` must be drawn: the first frame, after Invalidate(), or when it
  // differs from the list last answered true for (pictures compare by their file, pixels
  // made at run time by their version). A true answer takes `list` as the one on screen.
  [[nodiscard]] bool ShouldRedraw(const DrawList& list);
  // The next frame is drawn whatever it shows: the window's picture was lost.
  void Invalidate() { valid_ = false; }

 private:
  bool valid_ = false;
  DrawList shown_;
  // Per picture quad in order: a sprite's memory may be reused by another picture's.
  std::vector<std::string> shownFiles_;
  std::vector<std::uint64_t> shownPixelVersions_;  // per quad of run-time pixels, in order
};

}  // namespace engine
