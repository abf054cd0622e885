// The game program. By default it opens the game window; with --headless it runs without
// one for a number of frames, and with --automation it serves the automation interface
// line by line on standard input (headless: time moves only when asked).
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/desktop_checks.hpp"
#include "app/product_identity.hpp"
#include "content/content.hpp"
#include "content/scenes.hpp"
#include "engine/automation/automation_server.hpp"
#include "engine/backend/ffmpeg/ffmpeg_video_decoder.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/backend/sdl/desktop_loop.hpp"
#include "engine/backend/sdl/offscreen_renderer.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/startup.hpp"
#include "engine/platform/platform.hpp"

namespace {

bool HasFlag(const std::vector<std::string>& extra, const std::string& flag) {
  return std::find(extra.begin(), extra.end(), flag) != extra.end();
}

// Headless runs draw off-screen when asked for a screenshot; the window draws its own
// frames. Both decode video with FFmpeg.
constexpr const char* kDesktopModel = "desktop";

engine::HostOptions HostFor(const engine::LaunchOptions& launch, bool windowed) {
  engine::HostOptions host{.launch = launch, .product = marulo::Product()};
  host.deviceModel = windowed ? kDesktopModel : "headless";
  if (!windowed)
    host.plugins.makeRenderer = [] { return std::make_unique<engine::sdl::OffscreenRenderer>(); };
  host.plugins.makeVideoDecoder = [] {
    return std::make_unique<engine::ffmpeg::FfmpegVideoDecoder>();
  };
  // The game's scenes, prefabs and start-up hooks belong to the host's run.
  host.prepareRun = [] { content::RegisterAll(); };
  return host;
}

int RunHeadless(engine::HeadlessGame& game, long frames) {
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    game.Step();
    if (engine::Application::isQuitRequested()) break;
  }
  return 0;
}

// A first scene the game does not have is a usage error, told with the scenes it has.
bool SceneIsKnown(const std::string& scene) {
  if (engine::SceneManager::Exists(scene)) return true;
  std::string names;
  for (const std::string& name : engine::SceneManager::RegisteredNames())
    names += "  " + name + "\n";
  std::fprintf(stderr, "marulo: there is no scene \"%s\"; the scenes are:\n%s", scene.c_str(),
               names.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const marulo::CommandLine command = marulo::ReadCommandLine({argv + 1, argv + argc});
  if (command.action == marulo::CommandLine::Action::Help) {
    std::fputs(command.text.c_str(), stdout);
    return 0;
  }
  if (command.action == marulo::CommandLine::Action::Error) {
    std::fputs(command.text.c_str(), stderr);
    return marulo::kExitUsage;
  }
  const engine::LaunchOptions* options = &command.options;
  const bool windowed = !options->headless && !options->automation;
  if (windowed) {
    if (auto reason = marulo::NoDisplayReason()) {
      std::fprintf(stderr, "%s\n", reason->c_str());
      return 1;
    }
  }
  const std::string firstScene = options->scene.empty() ? content::kLaunchScene : options->scene;
  if (options->headless || options->automation) {
    engine::HeadlessGame game(HostFor(*options, false));
    if (!SceneIsKnown(firstScene)) return marulo::kExitUsage;
    game.LoadScene(firstScene);
    if (options->automation) return engine::AutomationServer(game).Run(stdin, stdout);
    return RunHeadless(game, options->frames);
  }
  marulo::QuietSoundMessages();
  engine::EngineHost host(HostFor(*options, true));
  if (!SceneIsKnown(firstScene)) return marulo::kExitUsage;
  engine::sdl::DesktopOptions desktop;
  desktop.window.title = marulo::Product().name;
  // The window opens at the shape of the screen as start-up left it. A simulated device
  // (start-up replaced the desktop's model with the device's) keeps its own screen, drawn
  // scaled into the window; the desktop's screen is the window's pixels.
  desktop.window.shape = {engine::Screen::width(), engine::Screen::height()};
  desktop.window.keepScreen = engine::Platform::deviceModel() != kDesktopModel;
  desktop.window.fullscreen = HasFlag(options->extra, "--fullscreen");
  desktop.firstScene = firstScene;
  desktop.frames = options->frames;
  const int exitCode = engine::sdl::RunDesktop(host, desktop);
  marulo::QuietSoundMessagesReport();
  return exitCode;
}
