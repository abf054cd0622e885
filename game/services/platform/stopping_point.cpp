/*
 * Logs each stopping point and then passes it on synchronously through one process-wide signal,
 * which is built on first use and so exists whichever of Reached or Listen runs first.
 */
#include "game/services/platform/stopping_point.hpp"

#include <string>

#include "engine/core/log.hpp"

namespace Lumora::Util {
namespace {

Signal<std::string_view>& Reaching() {
  static Signal<std::string_view> signal;
  return signal;
}

}  // namespace

void StoppingPoint::Reached(std::string_view where) {
  engine::Log::Info("stopping point: " + std::string(where));
  Reaching().Emit(where);
}

ScopedConnection StoppingPoint::Listen(std::function<void(std::string_view where)> listener) {
  return Reaching().Connect(std::move(listener));
}

}  // namespace Lumora::Util
