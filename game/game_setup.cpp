#include "game/game_setup.hpp"

#include <string>

#include "engine/core/inspect.hpp"
#include "engine/core/startup.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/launch/policy_popup.hpp"
#include "game/menu/back_key_inspection.hpp"
#include "game/parents/parents_setup.hpp"
#include "game/runner/runner_inspection.hpp"
#include "game/services/app/app_inspection.hpp"
#include "game/services/app/app_startup.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/patcher/contents_download_commands.hpp"
#include "game/services/patcher/lumo_contents_downloader.hpp"
#include "game/services/patcher/patcher_inspection.hpp"
#include "game/services/permission/permission_inspection.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/push/push_commands.hpp"
#include "game/services/telemetry/event_log_commands.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"
#include "game/settings/gate_inspection.hpp"
#include "game/slice/slice_inspection.hpp"
#include "game/tooling/game_automation_commands.hpp"

void GameSetup::RegisterAll() {
  using engine::Inspector;
  using engine::InspectValue;
  // The device comes first: every later hook and scene sees its screen and language.
  Lumora::Util::AppStartup::RegisterHooks();
  // What the application layer asks of the layers above it, served in every run: its
  // start events go out on the event log, its dialogs are the game's own.
  engine::Startup::AddHook([] {
    Lumora::Util::LumoLogSender::SendApplicationEvents();
    Lumora::Util::LumoNativePopupController::ServeApplicationDialogs();
  });
  engine::Startup::AddHook(&Lumora::Util::LumoAnalyticsManager::InitRuntime);
  engine::Startup::AddHook(&Lumora::Util::LumoContentsDownloader::RemoveLeftoverTemporaryFiles);
  Lumora::Util::RegisterAppInspection();
  Lumora::Util::Patcher::RegisterPatcherInspection();
  Lumora::Util::RegisterPermissionInspection();
  RegisterBackKeyInspection();
  RegisterGateInspection();
  RegisterParentsControls();
  RegisterRunnerInspection();
  game_tooling::RegisterGameAutomationCommands();
  Lumora::Util::RegisterEventLogCommands();
  Lumora::Util::RegisterContentsDownloadCommands();
  Lumora::Util::RegisterPushCommands();
  RegisterSliceInspection();
  Inspector::Register("curStep", [] {
    return InspectValue(std::string(StepTypeName(PizzaSceneManager::curStep())));
  });
  Inspector::Register("curDough", [] {
    return InspectValue(std::string(DoughTypeName(PizzaSceneManager::curDough())));
  });
  Inspector::Register("endingIdx",
                      [] { return InspectValue(std::int64_t{EndingCanvas::endingIdx()}); });
  Inspector::Register("goodBurn",
                      [] { return InspectValue(std::int64_t{CuttingManager::goodBurn()}); });
  Inspector::Register("ContentsLanguage", [] {
    const auto* cached = &Lumora::Util::LumoLanguageManager::contentslLanguage();
    return cached->has_value() ? InspectValue(std::int64_t{static_cast<int>(**cached)})
                               : InspectValue(std::monostate{});
  });
  Inspector::Register("dialog", [] {
    using Lumora::Util::LumoNativePopupController;
    if (!LumoNativePopupController::CurrentDialog()) return InspectValue(std::monostate{});
    return InspectValue(LumoNativePopupController::CurrentDialogJson());
  });
  Inspector::Register("toasts", [] {
    const auto count = Lumora::Util::LumoNativePopupController::ToastsShown().size();
    return InspectValue(static_cast<std::int64_t>(count));
  });
  // The terms agreement's checked boxes while it is shown, else null.
  Inspector::Register("policyChecks", [] {
    if (!PolicyPopup::Instacne()) return InspectValue(std::monostate{});
    return InspectValue(std::int64_t{PolicyPopup::Instacne()->nCheckCount});
  });
}
