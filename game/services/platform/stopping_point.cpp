#include "game/services/platform/stopping_point.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"

namespace Lumora::Util {
namespace {

// The run's listeners (the play-time limit of that run) and the play it holds.
struct StoppingPointState {
  Signal<std::string_view> reaching;
  int holds = 0;
  std::vector<std::function<void()>> waiting;
};

StoppingPointState& State() { return engine::RunState<StoppingPointState>(); }

}  // namespace

void StoppingPoint::Reached(std::string_view where, std::function<void()> goOn) {
  engine::Log::Info("stopping point: " + std::string(where));
  State().reaching.Emit(where);
  if (!goOn) return;
  if (IsHeld()) {
    engine::Log::Info("stopping point: the " + std::string(where) + " waits for the break to end");
    State().waiting.push_back(std::move(goOn));
    return;
  }
  goOn();
}

ScopedConnection StoppingPoint::Listen(std::function<void(std::string_view where)> listener) {
  return State().reaching.Connect(std::move(listener));
}

void StoppingPoint::Hold() { ++State().holds; }

void StoppingPoint::Release() {
  StoppingPointState& state = State();
  if (state.holds == 0) {
    engine::Log::Warning("stopping point: released without a hold; nothing changes");
    return;
  }
  if (--state.holds > 0) return;
  // Taken out first: an activity that goes on may stop at once again.
  std::vector<std::function<void()>> waiting = std::exchange(state.waiting, {});
  for (auto& goOn : waiting) goOn();
}

bool StoppingPoint::IsHeld() { return State().holds > 0; }

}  // namespace Lumora::Util
