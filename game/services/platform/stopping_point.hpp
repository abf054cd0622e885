#pragma once
// A moment at which the child's play can pause without losing anything: a kitchen step
// has just been finished, a runner life has just ended. The activities announce it; the
// play-time limit listens and shows the break there, never in the middle of a step.
#include <string_view>

#include "game/services/platform/signal.hpp"

namespace Lumora::Util {

class StoppingPoint {
 public:
  // Announces that the activity `where` ("kitchen step", "runner life") reached a point
  // at which a break may begin. Main thread only.
  static void Reached(std::string_view where);

  // Every later Reached() calls the listener while the connection lives.
  [[nodiscard]] static ScopedConnection Listen(
      std::function<void(std::string_view where)> listener);
};

}  // namespace Lumora::Util
