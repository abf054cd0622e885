// The game program. By default it opens the game window; with --headless it runs without
// one for a number of frames, and with --automation it serves the automation interface
// line by line on standard input (headless: time moves only when asked).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/scenes.hpp"
#include "engine/automation/automation_server.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/backend/sdl/desktop_loop.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"

namespace {

bool HasFlag(const std::vector<std::string>& extra, const std::string& flag) {
  return std::find(extra.begin(), extra.end(), flag) != extra.end();
}

int RunHeadless(engine::HeadlessGame& game, long frames) {
  for (long frame = 0; frames < 0 || frame < frames; ++frame) {
    game.Step();
    if (engine::Application::isQuitRequested()) break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = engine::LaunchOptions::Parse(args, &error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s              [--fullscreen] (the window fills the screen)\n",
                 error.c_str(), engine::LaunchOptions::Usage().c_str());
    return 2;
  }
  content::RegisterAll();
  engine::HeadlessGame game(*options);
  const std::string firstScene = options->scene.empty() ? content::kLaunchScene : options->scene;
  if (options->headless || options->automation) {
    game.LoadScene(firstScene);
    if (options->automation) return engine::AutomationServer(game).Run(stdin, stdout);
    return RunHeadless(game, options->frames);
  }
  engine::sdl::DesktopOptions desktop;
  desktop.window.width = options->screenWidth;
  desktop.window.height = options->screenHeight;
  desktop.window.fullscreen = HasFlag(options->extra, "--fullscreen");
  desktop.firstScene = firstScene;
  desktop.frames = options->frames;
  return engine::sdl::RunDesktop(game.engine(), game.input(), game.audio(), desktop);
}
