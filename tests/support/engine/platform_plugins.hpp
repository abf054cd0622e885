#pragma once
// The platform libraries lent to a test's engine host as the game program lends them to a
// headless run: off-screen drawing on SDL for screenshots, video decoding on FFmpeg.
#include "engine/runtime/engine_host.hpp"

namespace testing_support {

[[nodiscard]] engine::HostPlugins PlatformPlugins();

}  // namespace testing_support
