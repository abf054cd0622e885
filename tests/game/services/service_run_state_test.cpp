// The services keep what they learn in the run: a run opened after another sees through
// the names the game uses exactly what a fresh process would, and the run before finds its
// own state again once the later one has ended.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/run_context.hpp"
#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/app_dialogs.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/eventpopup/lumo_event_popup_action.hpp"
#include "game/services/eventpopup/lumo_event_popup_history_file_manager.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/lumo_native_manager.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace {

using namespace Lumora::Util;
using EngineEditor::DeviceType;
using EngineEditor::LumoProjectAppSettings;
using EngineEditor::LumoSettingAppInfomation;
using EventPopup::LumoEventPopupAction;
using EventPopup::LumoEventPopupHistory;
using EventPopup::LumoEventPopupHistoryFileManager;
using Patcher::LumoPatchDataContainer;
using Patcher::LumoPatcherModule;

// The made-up country "ZZ" is a marker: once the inner run has ended, the test reads it back to
// tell that this bridge, and not a desktop one, is installed again.
class AnsweringBridge final : public NativeBridge {
 public:
  bool HasAppForUrl(const std::string&) override { return true; }
  void OpenUrlInApp(const std::string&) override {}
  std::string LocaleCountryCode() override { return "ZZ"; }
  std::string LocaleLanguageCode() override { return "zz"; }
  std::string OsRelease() override { return "test"; }
};

// Ends at its first step without sending, so the application has a sender to report while no event
// leaves the test.
engine::Routine Unsent(std::string, std::optional<AnalyticsParams>) { co_return; }

// Every service's state, through the game's names, away from its default.
void LearnEverything() {
  LumoPatcherModule::strVersionFileText() = "{\"version\":2}";
  LumoPatchDataContainer::joAppInfo() = nlohmann::json::object();
  LumoPatchDataContainer::lstDLCInfo() = std::vector<Patcher::LumoDLCInfo>(1);
  LumoPatchDataContainer::nAppVersion() = 7;
  LumoSettingAppInfomation::Use(LumoProjectAppSettings{});
  LumoSettingAppInfomation::patcherUrl() = "http://127.0.0.1/version";
  LumoSettingAppInfomation::State().deviceType = DeviceType::Tablet;
  LumoAndroidApplication::dataPath() = "/data/DLC/gals/";
  LumoAndroidApplication::deepLinkURL() = "marulo://open";
  // Emptied rather than filled, because the default list already holds four languages; an empty
  // one is what differs from it.
  LumoLanguageManager::usableLanguages().clear();
  LumoLanguageManager::contentslLanguage() = LanguageId::Spanish;
  LumoLogSender::State().userDataSetted = true;
  LumoLogSender::State().posts.dropped = 2;
  LumoLogSender::State().takenEvents.kept.push_back("app_start");
  LumoEventPopupHistoryFileManager::diSaveHistory()["e1"] = LumoEventPopupHistory("e1", "t", 1);
  LumoNativeManager::SetBridge(std::make_unique<AnsweringBridge>());
  LumoEventPopupAction::selfURLSchemeAction() = [](const std::string&) {};
  LumoEventPopupAction::grownUpCheck() = [](const std::string&, std::function<void(bool)>) {};
  // Stays in force until the Release at the end of the test.
  StoppingPoint::Hold();
  LumoApplication::SetEventSender(&Unsent);
  AppDialogs::Serve({[](AppDialog) {}, [](const std::string&, bool) {}});
}

TEST(ServiceRunState, ARunAfterAnotherSeesWhatAFreshProcessWould) {
  LearnEverything();
  int stops = 0;
  // Declared outside the inner scope so that the connection is alive during both Reached calls. A
  // count of zero after the first call then comes from the change of run, not from a listener that
  // had already gone.
  const ScopedConnection listening = StoppingPoint::Listen([&](std::string_view) { ++stops; });
  {
    // The new run is current from here to the closing brace. Its destruction makes the outer run
    // current again, which the checks after the block rely on.
    engine::RunScope next;
    // Comparing with a value-initialised state covers whatever the type's equality compares, so a
    // field added later is checked here once operator== includes it.
    EXPECT_EQ(Patcher::PatcherRunState::Current(), Patcher::PatcherRunState{});
    EXPECT_FALSE(LumoPatcherModule::IsPatchDone());
    EXPECT_EQ(LumoSettingAppInfomation::State(), EngineEditor::AppSettingsState{});
    EXPECT_EQ(LumoAndroidApplication::State(), AndroidAppState{});
    EXPECT_EQ(LumoLanguageManager::State(), LanguageState{});
    // The outer run cleared its list, so a leaked state would give 0 here instead of 4.
    EXPECT_EQ(LumoLanguageManager::usableLanguages().size(), 4u);
    EXPECT_EQ(LumoLogSender::State(), LogSenderState{});
    EXPECT_TRUE(LumoEventPopupHistoryFileManager::diSaveHistory().empty());
    // A pointer cast to the wrong type yields null, so the AnsweringBridge of the outer run would
    // fail this check.
    EXPECT_NE(dynamic_cast<DesktopNativeBridge*>(&LumoNativeManager::Bridge()), nullptr);
    // An empty std::function converts to false, so this tells that the lambda set in the outer run
    // is not seen here.
    EXPECT_FALSE(LumoEventPopupAction::selfURLSchemeAction());
    EXPECT_FALSE(LumoEventPopupAction::grownUpCheck());
    EXPECT_FALSE(StoppingPoint::IsHeld()) << "a break of the run before holds this one";
    EXPECT_FALSE(LumoApplication::HasEventSender());
    EXPECT_FALSE(AppDialogs::Served());
    StoppingPoint::Reached("kitchen step");  // no listener of the run before hears it
  }
  EXPECT_EQ(stops, 0);
  EXPECT_EQ(LumoPatchDataContainer::nAppVersion(), 7);
  EXPECT_EQ(LumoLanguageManager::contentslLanguage(), LanguageId::Spanish);
  // Asked through the native manager, so the answer shows which bridge it now forwards to.
  EXPECT_EQ(LumoNativeManager::GetCountryCodeFromNative(), "ZZ");
  EXPECT_TRUE(LumoApplication::HasEventSender());
  // The same call that went unheard in the inner run now raises the count from 0 to 1.
  StoppingPoint::Reached("kitchen step");
  EXPECT_EQ(stops, 1);
  EXPECT_TRUE(StoppingPoint::IsHeld());
  // Undoes the Hold made in LearnEverything, so that the outer run is not left held for whatever
  // uses it next.
  StoppingPoint::Release();
}

}  // namespace
