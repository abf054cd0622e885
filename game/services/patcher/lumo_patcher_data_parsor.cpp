/*
 * Turns the server's version text into the run's patch data, shows the update popup and loads the
 * content list. ParsingPathcerDataFromText drives the rest: it publishes the parsed fields to
 * LumoPatchDataContainer, then awaits the update check and the list step in turn. Both steps read
 * joAppVersionFile, so it must be filled before they run. The list step ends by storing the
 * records that the content downloader later reads.
 */
#include "game/services/patcher/lumo_patcher_data_parsor.hpp"

#include <optional>
#include <utility>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/patcher/patcher_services.hpp"

namespace Lumora::Util::Patcher {

namespace {

constexpr const char* kUpdateDialogTitle = "Notice";

void SendUpdateButton(const char* button) {
  services::SendEvent("patcher_update", AnalyticsParams{{"button", button}});
}

}  // namespace

engine::Routine LumoPatcherDataParsor::ParsingPathcerDataFromText(std::string versionText) {
  if (versionText.empty()) {
    engine::Log::Warning("[Exception] version text is invailable");
    co_return;
  }
  VersionDataResult parsed = ParseVersionData(versionText);
  for (const std::string& note : parsed.notes)
    engine::Log::Warning("[Patcher] version data: " + note);
  if (!parsed.data) {
    engine::Log::Warning("[Exception] version data is unusable - " + parsed.error);
    co_return;
  }
  // Reached only with usable data; both earlier exits leave the container's values from before
  // untouched.
  joAppVersionFile = std::move(*parsed.data);
  LumoPatchDataContainer::joAppInfo() = joAppVersionFile.appInfo;
  LumoPatchDataContainer::joCdnListData() = joAppVersionFile.cdnListData;
  LumoPatchDataContainer::joEventListData() = joAppVersionFile.eventList;
  LumoPatchDataContainer::strAppNotice() = joAppVersionFile.notice;
  LumoPatchDataContainer::nAppVersion() = joAppVersionFile.version;
  co_await ParsingAppInfo();
  co_await ParsingCDNList();
}

engine::Routine LumoPatcherDataParsor::ParsingAppInfo() {
  const std::string appVersion = services::AppVersion();
  const UpdateCheck check = CheckAppUpdate(joAppVersionFile.appInfo, appVersion);
  // Without a usable comparison no popup is shown, and the caller still goes on to the content
  // list.
  if (!check.reason.empty()) {
    engine::Log::Warning("[Patcher] no update check - " + check.reason);
    co_return;
  }
  switch (check.kind) {
    case UpdateCheck::Kind::None: co_return;
    case UpdateCheck::Kind::Forced:
      engine::Log::Info("[Patcher] app version " + appVersion + " must be updated");
      // Passes no close action, unlike the optional popup, so ActionForceUpdate is the only action
      // supplied.
      LumoNativePopupController::ShowPopupCustom(kUpdateDialogTitle, check.notice, std::nullopt,
                                                 std::nullopt, &ActionForceUpdate, nullptr);
      break;
    case UpdateCheck::Kind::Optional:
      engine::Log::Info("[Patcher] app version " + appVersion + " may be updated");
      LumoNativePopupController::ShowPopupCustom(
          kUpdateDialogTitle, check.notice, std::nullopt, std::nullopt,
          [] { SendUpdateButton("ok"); }, [] { SendUpdateButton("close"); });
      break;
  }
  co_await engine::NextFrame{};
}

// The button event goes out before the link is opened and the application quits. A missing link
// still ends in Quit, because this version must not go on running.
void LumoPatcherDataParsor::ActionForceUpdate() {
  SendUpdateButton("ok");
  const std::string link = services::StoreLink();
  if (link.empty()) {
    engine::Log::Warning("[Patcher] no store link for this build; quitting without it");
  } else {
    engine::Platform::OpenURL(link);
  }
  engine::Application::Quit();
}

engine::Routine LumoPatcherDataParsor::ParsingCDNList() {
  const auto url = joAppVersionFile.cdnListData.find("url");
  std::string listUrl;
  // A missing or null "url" leaves the address empty instead of failing here.
  if (url != joAppVersionFile.cdnListData.end() && !url->is_null()) listUrl = JsonText(*url);
  LumoPatcherLocalFileManager manager(listUrl, LumoPatcherLocalFileManager::localFolderPath() /
                                                   LumoPatcherLocalFileManager::cdnListFileName);
  bool online = false;
  co_await LumoPatcherModule::IsEnableInternet(online);
  if (online) {
    // A list without an address fails as a request does: reported, and the stored list used.
    co_await manager.RunLocalFileUpdate();
  } else {
    // Offline, the list stored by an earlier run is read instead, and both branches hand their
    // text to the same parser.
    manager.ReadLocalFile();
  }
  co_await CreateCdnDataList(manager.GetLocalFileText());
}

engine::Routine LumoPatcherDataParsor::CreateCdnDataList(std::string cdnListText) {
  ListDataResult parsed = ParseListData(cdnListText);
  // A bad record costs only itself: of three records with one skipped, the other two are still
  // stored.
  for (const std::string& reason : parsed.skipped) {
    engine::Log::Warning("[Patcher] content list " + reason + "; skipped");
  }
  if (!parsed.error.empty()) {
    engine::Log::Warning("[Exception] content list is unusable - " + parsed.error);
  } else if (!parsed.records.empty()) {
    // Replaces the whole list at once. An unusable or empty list does not get here, so the
    // downloader keeps the earlier records.
    LumoPatchDataContainer::lstDLCInfo() = std::move(parsed.records);
  }
  co_await engine::NextFrame{};
}

}  // namespace Lumora::Util::Patcher
