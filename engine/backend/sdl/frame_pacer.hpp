#pragma once
// Spaces frames at a rate: how long to wait before the next frame may begin. A frame that
// runs late moves the schedule instead of being followed by a burst of catch-up frames.
namespace engine::sdl {

class FramePacer {
 public:
  // Seconds to wait, from `now` (any steady clock in seconds), before the next frame at
  // `framesPerSecond`; 0 for a rate of 0 or less, or when already due.
  [[nodiscard]] double WaitBeforeNextFrame(double now, int framesPerSecond);

 private:
  double nextFrame_ = -1;
};

}  // namespace engine::sdl
