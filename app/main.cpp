// The game program. By default it opens the game window; with --headless it runs without
// one for a number of frames, and with --automation it serves the automation interface
// line by line on standard input (headless: time moves only when asked).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/data_folder_lock.hpp"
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
#include "engine/platform/log_file.hpp"
#include "engine/platform/platform.hpp"
#include "engine/platform/system_language.hpp"
#include "engine/platform/system_locale.hpp"
#include "engine/resources/resources.hpp"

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

constexpr const char* kLogFileName = "marulo.log";

// Without its assets the game could only show an empty screen: one line says where it
// looked and how to point it at them.
bool AssetsFound(const std::filesystem::path& root) {
  std::error_code ec;
  if (std::filesystem::is_regular_file(root / "LumoSettingAppInfo.json", ec)) return true;
  std::fprintf(stderr,
               "marulo: the game's pictures and sounds are not in %s; give their folder with "
               "--assets DIR (or MARULO_ASSETS)\n",
               root.c_str());
  return false;
}

// Every line goes to the log file; the terminal shows warnings and errors, or every line
// with --verbose. A log file that cannot be opened is said once, and the game plays on.
void KeepLogFile(const std::filesystem::path& file, bool verbose) {
  std::shared_ptr<engine::LogFile> kept;
  if (auto opened = engine::LogFile::Open(file)) {
    kept = std::move(*opened.value);
  } else {
    std::fprintf(stderr, "marulo: %s; playing without it\n", opened.error.c_str());
  }
  const engine::LogLevel shown = verbose ? engine::LogLevel::Info : engine::LogLevel::Warning;
  engine::Log::SetSink([kept, shown](const engine::LogLine& line) {
    if (kept) kept->Write(line);
    if (line.level >= shown)
      std::fprintf(stderr, "[%s] %s\n", engine::LogLevelName(line.level).data(), line.text.c_str());
  });
  engine::Log::SetEchoLevel(engine::LogLevel::Info);
  engine::Log::Info(std::string("Marulo ") + marulo::Product().version + ", log " + file.string());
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
  if (command.action == marulo::CommandLine::Action::Help ||
      command.action == marulo::CommandLine::Action::Version) {
    std::fputs(command.text.c_str(), stdout);
    return 0;
  }
  if (command.action == marulo::CommandLine::Action::Error) {
    std::fputs(command.text.c_str(), stderr);
    return marulo::kExitUsage;
  }
  engine::LaunchOptions launch = command.options;
  // A desktop names its language in its locale; the command line's choice comes first.
  const engine::LocaleNames locale = engine::LocaleFromEnvironment();
  if (launch.language.empty() &&
      engine::SystemLanguageFromCode(locale.language) != engine::SystemLanguage::Unknown)
    launch.language = locale.language;
  if (launch.country.empty()) launch.country = locale.country;
  const engine::LaunchOptions* options = &launch;
  const bool windowed = !options->headless && !options->automation;
  if (windowed) {
    if (auto reason = marulo::NoDisplayReason()) {
      std::fprintf(stderr, "%s\n", reason->c_str());
      return 1;
    }
  }
  const engine::ProductIdentity product = marulo::Product();
  const std::filesystem::path dataFolderPath =
      options->dataDir.empty()
          ? engine::Platform::DefaultDataFolder(product.dataFolderName, product.dataFolderVariable)
          : options->dataDir;
  const marulo::DataFolderLock::Taken dataFolder = marulo::DataFolderLock::Take(dataFolderPath);
  if (dataFolder.busy) {
    std::fprintf(stderr, "%s\n", dataFolder.error.c_str());
    return marulo::kExitDataFolderBusy;
  }
  if (!dataFolder.lock) std::fprintf(stderr, "%s\n", dataFolder.error.c_str());
  // The automation interface keeps its own log channel; every other run keeps a log file.
  if (!options->automation)
    KeepLogFile(dataFolderPath / kLogFileName, HasFlag(options->extra, "--verbose"));
  if (!AssetsFound(options->assetsDir.empty() ? engine::Resources::DefaultRoot()
                                              : options->assetsDir))
    return 1;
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
  desktop.window.iconFile = "images/app/icon_64.png";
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
