#include "game/slice/pulse.hpp"

#include <algorithm>
#include <cmath>

void Pulse::OnEnable() { StartRoutine(Pulsing()); }

engine::Routine Pulse::Pulsing() {
  while (keepGoing) {
    // A speed of 0 would never arrive; the pulse then holds its size.
    if (approachSpeed <= 0) co_return;
    for (const float target : {growthBound, shrinkBound}) {
      while (currentRatio != target) {
        const float step = std::clamp(target - currentRatio, -approachSpeed, approachSpeed);
        currentRatio += step;
        transform().SetLocalScale(engine::Vec3::One() * currentRatio);
        co_await engine::EndOfFrame{};
      }
    }
  }
}
