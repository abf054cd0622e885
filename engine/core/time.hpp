#pragma once
// Frame time, game time (scaled), real time (unscaled) and the frame count of the running
// world. Game time only moves between frames; a headless run steps a fixed 1/60 s.
#include <cstdint>

namespace engine {

struct TimeState {
  double time = 0;              // game time, scaled
  double unscaledTime = 0;      // real time since the world started
  float deltaTime = 0;          // this frame's game time step
  float unscaledDeltaTime = 0;  // this frame's real time step
  float timeScale = 1;
  std::uint64_t frameCount = 0;
};

class Time {
 public:
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static double time();
  [[nodiscard]] static double unscaledTime();
  [[nodiscard]] static double realtimeSinceStartup() { return unscaledTime(); }
  [[nodiscard]] static float timeScale();
  static void SetTimeScale(float scale);
  [[nodiscard]] static std::uint64_t frameCount();
};

}  // namespace engine
