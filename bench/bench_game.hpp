#pragma once
// What every in-process benchmark's headless game starts from: the game's scenes
// registered, quiet logging, a data folder of its own, and an empty scene to build on.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/product_identity.hpp"
#include "content/content.hpp"
#include "engine/backend/ffmpeg/ffmpeg_video_decoder.hpp"
#include "engine/backend/sdl/offscreen_renderer.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/runtime/engine_host.hpp"

namespace bench {

// A scene with nothing in it, so that a benchmark measures only what it adds.
inline constexpr const char* kEmptyScene = "EmptyBenchScene";

// A data folder of this run's own for `name`, made if needed.
inline std::filesystem::path DataFolder(const std::string& name) {
  auto folder = std::filesystem::temp_directory_path() /
                ("marulo-bench-" + std::to_string(getpid()) + "-" + name);
  std::filesystem::create_directories(folder);
  return folder;
}

// The game as its program starts a headless run: its own name and version, off-screen
// drawing and video decoding lent to the host.
inline engine::HostOptions HeadlessHost(const engine::LaunchOptions& launch) {
  engine::HostOptions host{.launch = launch, .product = marulo::Product()};
  host.plugins.makeRenderer = [] { return std::make_unique<engine::sdl::OffscreenRenderer>(); };
  host.plugins.makeVideoDecoder = [] {
    return std::make_unique<engine::ffmpeg::FfmpegVideoDecoder>();
  };
  return host;
}

// `device`: a simulated device profile (assets/devices/<device>.json) whose screen the
// run takes; empty for the desktop's 1560 x 720.
inline engine::HostOptions HeadlessOptions(const std::string& name,
                                           const std::string& device = "") {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  engine::LaunchOptions o;
  o.headless = true;
  o.dataDir = DataFolder(name);
  if (!device.empty()) o.extra = {"--device", device};
  engine::HostOptions host = HeadlessHost(o);
  // Scenes and the game's state belong to the host's run.
  host.prepareRun = [] {
    content::RegisterAll();
    engine::SceneManager::Register(kEmptyScene, [] {});
  };
  return host;
}

}  // namespace bench
