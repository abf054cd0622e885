#pragma once
// A moment at which the child's play can pause without losing anything: a kitchen step
// has just been finished, a runner life has just ended, a puzzle level is over, the album
// was closed, the main menu was entered. The activities announce it; the play-time limit
// listens and shows the break there, never in the middle of a step. While the break is
// shown the play is held: what the activity would do next waits until it ends.
#include <functional>
#include <string_view>

#include "game/services/platform/signal.hpp"

namespace Lumora::Util {

class StoppingPoint {
 public:
  // Announces that the activity `where` ("kitchen step", "runner life") reached a point
  // at which a break may begin. `goOn`, when given, is what the activity does next: it
  // runs before Reached returns, or, when the play is held once the listeners have heard
  // it (a break began or was already shown), as soon as the hold ends. It runs at most
  // once; a hold that ends with the run drops it. Main thread only.
  static void Reached(std::string_view where, std::function<void()> goOn = {});

  // Every later Reached() calls the listener while the connection lives.
  [[nodiscard]] static ScopedConnection Listen(
      std::function<void(std::string_view where)> listener);

  // The break holds the play from its start (Hold) to its end (Release). Holds nest; the
  // waiting activities go on, in the order they stopped, when the last one is released.
  static void Hold();
  static void Release();
  [[nodiscard]] static bool IsHeld();
};

}  // namespace Lumora::Util
