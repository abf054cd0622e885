#include "game/game_setup.hpp"

#include <string>

#include "engine/core/inspect.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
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
#include "game/services/eventpopup/lumo_event_popup_action.hpp"
#include "game/services/patcher/contents_download_commands.hpp"
#include "game/services/patcher/lumo_contents_downloader.hpp"
#include "game/services/patcher/patcher_inspection.hpp"
#include "game/services/permission/permission_inspection.hpp"
#include "game/services/platform/deep_link_actions.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/lumo_deep_link_parser.hpp"
#include "game/services/push/push_commands.hpp"
#include "game/services/telemetry/event_log_commands.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"
#include "game/settings/gate_inspection.hpp"
#include "game/settings/gate_over_game.hpp"
#include "game/slice/slice_inspection.hpp"
#include "game/tooling/game_automation_commands.hpp"

void GameSetup::RegisterAll() {
  using engine::Inspector;
  using engine::InspectValue;
  // The device comes first: every later hook and scene sees its screen and language.
  Lumora::Util::AppStartup::RegisterHooks();
  // An erase of the child's data that a kill interrupted is finished before any service
  // opens the files it removes (the analytics client's check makes its file at once).
  RegisterParentsControls();
  // What the services ask of the layers above them, served in every run: the application's
  // start events go out on the event log, its dialogs are the game's own, and an event
  // popup's link out of the game asks the parental gate.
  engine::Startup::AddHook([] {
    Lumora::Util::LumoLogSender::SendApplicationEvents();
    Lumora::Util::LumoNativePopupController::ServeApplicationDialogs();
    Lumora::Util::EventPopup::LumoEventPopupAction::grownUpCheck() =
        [](const std::string&, std::function<void(bool)> answer) {
          static_cast<void>(GateOverGame::Ask(std::move(answer)));
        };
    // A popup's link into the game itself goes where it names, as any link into it does.
    Lumora::Util::EventPopup::LumoEventPopupAction::selfURLSchemeAction() =
        [](const std::string& link) {
          try {
            Lumora::Util::LumoDeepLinkParser parser(link);
            // A link that opened the game counts as an action only with a query; the
            // game's own popup naming a place ("marulo://kitchen") needs none.
            parser.SetVaildState(true);
            parser.Action();
          } catch (const Lumora::Util::UriFormatError& e) {
            engine::Log::Warning("the link " + link + " into the game cannot be read: " + e.what());
          }
        };
  });
  // Where links into the game lead ("marulo://kitchen").
  using Lumora::Util::DeepLinkActions;
  DeepLinkActions::Register("kitchen", [] { engine::SceneManager::LoadScene("PizzaScene"); });
  DeepLinkActions::Register("runner", [] { engine::SceneManager::LoadScene("GameScene"); });
  DeepLinkActions::Register("puzzle", [] { engine::SceneManager::LoadScene("Menu"); });
  engine::Startup::AddHook(&Lumora::Util::LumoAnalyticsManager::InitRuntime);
  engine::Startup::AddHook(&Lumora::Util::LumoContentsDownloader::RemoveLeftoverTemporaryFiles);
  Lumora::Util::RegisterAppInspection();
  Lumora::Util::Patcher::RegisterPatcherInspection();
  Lumora::Util::RegisterPermissionInspection();
  RegisterBackKeyInspection();
  RegisterGateInspection();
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
