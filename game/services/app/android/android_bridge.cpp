#include "game/services/app/android/android_bridge.hpp"

#include "engine/core/run_context.hpp"

namespace Lumora::Util {
namespace {

struct AndroidBridgeState {
  std::unique_ptr<AndroidBridge> installed;
};

}  // namespace

AndroidBridge* AndroidBridge::Current() {
  // Asking never makes the state: a run that installs nothing has no bridge.
  auto* state = engine::RunContext::Current().Find<AndroidBridgeState>();
  return state ? state->installed.get() : nullptr;
}

void AndroidBridge::Install(std::unique_ptr<AndroidBridge> bridge) {
  engine::RunState<AndroidBridgeState>().installed = std::move(bridge);
}

}  // namespace Lumora::Util
