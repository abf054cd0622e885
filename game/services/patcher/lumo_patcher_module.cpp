#include "game/services/patcher/lumo_patcher_module.hpp"

#include <memory>
#include <system_error>
#include <utility>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/net/host_probe.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_data_parsor.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"
#include "game/services/patcher/patcher_services.hpp"

namespace Lumora::Util::Patcher {

engine::Routine LumoPatcherModule::LumoPatchInit() {
  co_await RunPatch();
  LumoPatcherDataParsor parsor;
  co_await parsor.ParsingPathcerDataFromText(strVersionFileText());
  PatcherRunState::Current().isPatchDone = true;
}

engine::Routine LumoPatcherModule::GetNetworkState(bool& online) {
  online = false;
  const std::string host = services::ProbeHost();
  if (host.empty()) {
    engine::Log::Warning("[Patcher] no probe host is set; reading the network as off");
    co_return;
  }
  const std::shared_ptr<engine::HostProbe> probe = engine::HostProbe::Start(host);
  // The local owns the probe: g++ 12 may destroy a lambda temporary of a co_await operand
  // twice, so the lambda holds no owning copy.
  const engine::HostProbe* watched = probe.get();
  co_await engine::Until([watched] { return watched->isDone(); });
  // A resolved name does not prove that the content server answers; a fetch that fails later still
  // falls back to the stored copy.
  online = probe->resolved();
  if (!online)
    engine::Log::Info("[Patcher] network probe of " + host + " failed - " + probe->error());
}

engine::Routine LumoPatcherModule::IsEnableInternet(bool& online) {
  co_await GetNetworkState(online);
}

// The path is taken by value so that the coroutine owns it across the wait for the probe.
engine::Routine LumoPatcherModule::CheckVersionFileWhenFirstOpen(
    std::filesystem::path versionFileInfo, bool& canGoOn) {
  bool online = false;
  co_await IsEnableInternet(online);
  std::error_code error;
  // Offline with a stored file gives true, offline without one false, online true either way. Only
  // the file's presence is tested, not its content, and the error_code overload reports a failed
  // lookup as false instead of throwing.
  canGoOn = online || std::filesystem::is_regular_file(versionFileInfo, error);
}

engine::Routine LumoPatcherModule::RunPatch() {
  const std::filesystem::path folder = LumoPatcherLocalFileManager::localFolderPath();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    engine::Log::Warning("[Exception] cannot create " + folder.string() + " - " + error.message());
  }
  const std::string url = services::VersionFileUrl();
  const std::filesystem::path versionFile = folder / LumoPatcherLocalFileManager::versionFileName;

  bool canGoOn = false;
  co_await CheckVersionFileWhenFirstOpen(versionFile, canGoOn);
  if (!canGoOn) {
    engine::Log::Error(
        "[Patcher] first launch without a connection and without a stored version "
        "file; only quitting is offered");
    services::SendEvent("patcher_error", AnalyticsParams{{"msg", "first_connection_failed"}});
    LumoNativePopupController::ShowPopupNormal(
        "", "fatal_failed_to_connect_to_server", [] { engine::Application::Quit(); }, nullptr);
    PatcherRunState::Current().isStoppedForGood = true;
    // The title must not move on: this routine never ends.
    co_await engine::Until([] { return false; });
  }

  LumoPatcherLocalFileManager manager(url, versionFile);
  bool online = false;
  co_await IsEnableInternet(online);
  if (online && !url.empty()) {
    co_await manager.RunLocalFileUpdate();
  } else {
    if (online) engine::Log::Warning("[Patcher] no version file URL; using the stored copy");
    manager.ReadLocalFile();
  }
  strVersionFileText() = manager.GetLocalFileText();
}

}  // namespace Lumora::Util::Patcher
