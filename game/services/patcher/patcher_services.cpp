/*
 * Forwards the patcher's few outside needs to the settings record, the app facts and the log
 * sender, so the other patcher code depends on these functions alone for them. Values are looked
 * up anew on each call, not cached here.
 */
#include "game/services/patcher/patcher_services.hpp"

#include <utility>

#include "game/services/app/lumo_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/telemetry/event_log_app_facts.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace Lumora::Util::Patcher::services {

using EngineEditor::LumoSettingAppInfomation;

std::string VersionFileUrl() { return LumoSettingAppInfomation::GetPatcherUrl(); }

std::string ProbeHost() { return LumoSettingAppInfomation::Instance()->probeHost; }

std::string StoreLink() {
  using EngineEditor::AndroidPlatform;
  using EngineEditor::BuildTarget;
  const std::string storeId = LumoSettingAppInfomation::GetstoreId();
  const auto* settings = LumoSettingAppInfomation::Instance();
  // The build target picks the store family first; the Google check matters only for Android, and
  // other Android platforms get the second link form.
  if (settings->buildTarget == BuildTarget::Android) {
    return LumoSettingAppInfomation::GetCurrentAndroidPlatform() == AndroidPlatform::Google
               ? "market://details?id=" + storeId
               : "amzn://apps/android?p=" + storeId;
  }
  return "itms-apps://" + settings->appStoreHost + "/app/id" + storeId;
}

std::string AppVersion() { return EventLogAppFacts::AppVersion(); }

void SendEvent(const std::string& eventName, AnalyticsParams data) {
  // The application object runs the routine, so the send does not depend on the calling coroutine
  // staying alive.
  LumoApplication::Instance()->StartRoutine(
      LumoLogSender::SendEventLog(eventName, std::move(data)));
}

}  // namespace Lumora::Util::Patcher::services
