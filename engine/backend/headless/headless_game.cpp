#include "engine/backend/headless/headless_game.hpp"

#include <system_error>

#include "engine/backend/ffmpeg/ffmpeg_video_decoder.hpp"
#include "engine/backend/sdl/offscreen_renderer.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/startup.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/screen_rect.hpp"

namespace engine {
namespace {

std::filesystem::path PrepareDataFolder(const LaunchOptions& options) {
  std::filesystem::path folder =
      options.dataDir.empty() ? Platform::DefaultDataFolder() : options.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("cannot create the data folder " + folder.string() + ": " + ec.message());
  Platform::SetDataFolder(folder);
  return folder;
}

}  // namespace

HeadlessGame::HeadlessGame(const LaunchOptions& options)
    : dataFolder_(PrepareDataFolder(options)),
      prefs_(std::make_unique<PreferenceStore>(dataFolder_ / "prefs.json")),
      renderer_(std::make_unique<sdl::OffscreenRenderer>()) {
  LaunchOptions::SetActive(options);
  Prefs::SetStore(prefs_.get());
  if (!options.assetsDir.empty()) Resources::SetRoot(options.assetsDir);
  Screen::SetSize(options.screenWidth, options.screenHeight);
  if (!options.language.empty())
    Platform::SetSystemLanguage(SystemLanguageFromCode(options.language));
  if (!options.country.empty()) Platform::SetCountryCode(options.country);
  Platform::SetDeviceModel("headless");
  ffmpeg::InstallVideoDecoder();
  Application::ResetQuit();
  Application::SetFocused(true);
  Startup::Run();
}

HeadlessGame::~HeadlessGame() {
  // Objects go first (their destroy hooks may still write preferences), then the store
  // writes what is left.
  engine_.world().ClearScene();
  if (Prefs::store() == prefs_.get()) Prefs::SetStore(nullptr);
  prefs_->Save();
}

void HeadlessGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_.Step(kFrameSeconds);
}

void HeadlessGame::StepSeconds(double seconds) {
  const double frames = seconds / static_cast<double>(kFrameSeconds);
  Step(static_cast<int>(frames + 0.999999));
}

void HeadlessGame::Press(Vec2 p, int finger) {
  input_.Push({InputEvent::Type::PointerDown, FromTopLeft(p), finger});
}
void HeadlessGame::Move(Vec2 p, int finger) {
  input_.Push({InputEvent::Type::PointerMove, FromTopLeft(p), finger});
}
void HeadlessGame::Release(Vec2 p, int finger) {
  input_.Push({InputEvent::Type::PointerUp, FromTopLeft(p), finger});
}
void HeadlessGame::Tap(Vec2 p) {
  Press(p);
  Step();
  Release(p);
  Step();
}
void HeadlessGame::KeyDown(Key key) {
  InputEvent e{InputEvent::Type::KeyDown, {}, 0};
  e.key = key;
  input_.Push(e);
}
void HeadlessGame::KeyUp(Key key) {
  InputEvent e{InputEvent::Type::KeyUp, {}, 0};
  e.key = key;
  input_.Push(e);
}
void HeadlessGame::Focus(bool focused) {
  InputEvent e{InputEvent::Type::Focus, {}, 0};
  e.flag = focused;
  input_.Push(e);
}
void HeadlessGame::Pause(bool paused) {
  InputEvent e{InputEvent::Type::Pause, {}, 0};
  e.flag = paused;
  input_.Push(e);
}

}  // namespace engine
