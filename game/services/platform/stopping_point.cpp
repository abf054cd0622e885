#include "game/services/platform/stopping_point.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"

namespace Lumora::Util {
namespace {

// The run's listeners (the play-time limit of that run).
struct StoppingPointState {
  Signal<std::string_view> reaching;
};

Signal<std::string_view>& Reaching() { return engine::RunState<StoppingPointState>().reaching; }

}  // namespace

void StoppingPoint::Reached(std::string_view where) {
  engine::Log::Info("stopping point: " + std::string(where));
  Reaching().Emit(where);
}

ScopedConnection StoppingPoint::Listen(std::function<void(std::string_view where)> listener) {
  return Reaching().Connect(std::move(listener));
}

}  // namespace Lumora::Util
