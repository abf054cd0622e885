#include "engine/runtime/engine_host.hpp"

#include <system_error>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/startup.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"

namespace engine {
namespace {

// The folder from the launch options wins over the platform's default. If it cannot be created,
// the error is logged and the path is used all the same.
std::filesystem::path PrepareDataFolder(const HostOptions& options) {
  std::filesystem::path folder = options.launch.dataDir;
  if (folder.empty())
    folder = Platform::DefaultDataFolder(options.product.dataFolderName,
                                         options.product.dataFolderVariable);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) Log::Error("cannot create the data folder " + folder.string() + ": " + ec.message());
  Platform::SetDataFolder(folder);
  return folder;
}

HttpSettings SettingsFor(const ProductIdentity& product) {
  HttpSettings settings;
  settings.userAgent = product.userAgent;
  return settings;
}

}  // namespace

EngineHost::EngineHost(HostOptions options)
    : dataFolder_(PrepareDataFolder(options)),
      prefs_(std::make_unique<PreferenceStore>(dataFolder_ / "prefs.json")),
      http_(engine_, SettingsFor(options.product)),
      renderer_(options.plugins.makeRenderer ? options.plugins.makeRenderer() : nullptr) {
  // Every fact is set, whether the options give it or not: the run is fresh, but a fact
  // left to chance is how one run's device reaches the next.
  const LaunchOptions& launch = options.launch;
  LaunchOptions::SetActive(launch);
  Application::SetVersion(options.product.version);
  Prefs::SetStore(prefs_.get());
  if (!launch.assetsDir.empty()) Resources::SetRoot(launch.assetsDir);
  Screen::SetSize(launch.screenWidth, launch.screenHeight);
  Screen::SetDpi(Screen::kDefaultDpi);
  Screen::SetSafeArea({});  // a device profile read later may give its cut-out
  Platform::SetSystemLanguage(launch.language.empty() ? Platform::kDefaultLanguage
                                                      : SystemLanguageFromCode(launch.language));
  Platform::SetCountryCode(launch.country.empty() ? Platform::kDefaultCountry : launch.country);
  Platform::SetDeviceModel(options.deviceModel);
  VideoDecoders::SetFactory(std::move(options.plugins.makeVideoDecoder));
  Application::ResetQuit();
  Application::SetFocused(true);
  if (options.prepareRun) options.prepareRun();
  Startup::Run();
}

EngineHost::~EngineHost() {
  // Objects go first (their destroy hooks may still write preferences), then the store
  // writes what is left.
  engine_.world().ClearScene();
  // The global pointer is cleared only if it still names this host's store; a store set by someone
  // else since then stays.
  if (Prefs::store() == prefs_.get()) Prefs::SetStore(nullptr);
  prefs_->Save();
}

}  // namespace engine
