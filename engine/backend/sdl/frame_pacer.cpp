#include "engine/backend/sdl/frame_pacer.hpp"

namespace engine::sdl {

double FramePacer::WaitBeforeNextFrame(double now, int framesPerSecond) {
  if (framesPerSecond <= 0) {
    nextFrame_ = -1;
    return 0;
  }
  const double period = 1.0 / framesPerSecond;
  // Late by a whole frame or more (or just started): the next frame is due now.
  if (nextFrame_ < 0 || now - nextFrame_ >= period) nextFrame_ = now;
  const double wait = nextFrame_ > now ? nextFrame_ - now : 0;
  nextFrame_ += period;
  return wait;
}

}  // namespace engine::sdl
