/*
 * Fills the host's plugin set with factories, so a renderer or video decoder is built only when
 * the host calls for one.
 */
#include "tests/support/engine/platform_plugins.hpp"

#include <memory>

#include "engine/backend/ffmpeg/ffmpeg_video_decoder.hpp"
#include "engine/backend/sdl/offscreen_renderer.hpp"

namespace testing_support {

engine::HostPlugins PlatformPlugins() {
  engine::HostPlugins plugins;
  plugins.makeRenderer = [] { return std::make_unique<engine::sdl::OffscreenRenderer>(); };
  plugins.makeVideoDecoder = [] { return std::make_unique<engine::ffmpeg::FfmpegVideoDecoder>(); };
  return plugins;
}

}  // namespace testing_support
