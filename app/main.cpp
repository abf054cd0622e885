// The game program. For now it runs headless: as an automation server driven line by line
// on standard input, or for a number of frames.
#include <cstdio>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/scenes.hpp"
#include "engine/automation/automation_server.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = engine::LaunchOptions::Parse(args, &error);
  if (!options) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), engine::LaunchOptions::Usage().c_str());
    return 2;
  }
  content::RegisterAll();
  engine::HeadlessGame game(*options);
  game.LoadScene(options->scene.empty() ? content::kLaunchScene : options->scene);
  if (options->automation) return engine::AutomationServer(game).Run(stdin, stdout);
  for (long frame = 0; options->frames < 0 || frame < options->frames; ++frame) {
    game.Step();
    if (engine::Application::isQuitRequested()) break;
  }
  return 0;
}
