// The update check of the start-up patch, with the server's version data changed: an app
// older than the data asks for is told to update (mandatorily or not), a newer one is not,
// and data the check cannot decide on shows nothing while the start-up goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/term_text.hpp"
#include "tests/scenario/patcher/patcher_fixture.hpp"

namespace {

using Lumora::Util::LumoNativePopupController;
using patcher_testing::LumoPatchDataContainer;
using patcher_testing::ServerData;
using patcher_testing::VersionDataWithAppInfo;

// The game's own version is 1.0.0: data asking for 2 or more finds it outdated.
class PatcherUpdateDialogTest : public patcher_testing::PatcherTest {
 protected:
  // The server reads its files at each request: a change is seen by the next launch.
  void ServeAppInfo(const std::string& appInfo) {
    serverData.SetVersionData(VersionDataWithAppInfo(appInfo));
    if (!servesCopy_) RestartServer({"--data", serverData.path()});
    servesCopy_ = true;
    Relaunch("127.0.0.1");
  }
  ServerData serverData;

 private:
  bool servesCopy_ = false;
};

TEST_F(PatcherUpdateDialogTest, OutdatedAppMustUpdateThroughTheStore) {
  ServeAppInfo(R"({"version": "2", "force_update": 1})");
  const std::size_t urlsBefore = engine::Platform::openedUrls().size();
  ASSERT_TRUE(RunPatchToItsEnd()) << "the dialog does not hold the start-up";
  EXPECT_TRUE(LumoPatchDataContainer::lstDLCInfo().has_value());

  const auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->title, "Notice");
  EXPECT_EQ(dialog->msg, "");
  EXPECT_EQ(dialog->buttons, std::vector<std::string>{TermText::Get("alert_button_ok")});

  TapObject("DialogOkButton");
  ASSERT_EQ(engine::Platform::openedUrls().size(), urlsBefore + 1);
  EXPECT_EQ(engine::Platform::openedUrls().back(), "market://details?id=com.marulo.pizza");
  EXPECT_TRUE(engine::Application::isQuitRequested());
  EXPECT_TRUE(ServerGotEvent("patcher_update", "button", "ok"));
}

TEST_F(PatcherUpdateDialogTest, OptionalUpdateTellsTheNoticeAndRecordsTheAnswer) {
  ServeAppInfo(R"({"version": "3,1", "force_update": 0, "notice": "New pizzas\\nare here"})");
  ASSERT_TRUE(RunPatchToItsEnd());
  const auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->title, "Notice");
  EXPECT_EQ(dialog->msg, "New pizzas\nare here");
  EXPECT_EQ(dialog->buttons, (std::vector<std::string>{TermText::Get("alert_button_cancel"),
                                                       TermText::Get("alert_button_ok")}));
  const std::size_t urlsBefore = engine::Platform::openedUrls().size();

  TapObject("DialogCancelButton");
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
  EXPECT_TRUE(ServerGotEvent("patcher_update", "button", "close"));
  EXPECT_EQ(CountEvents("patcher_update", "button", "ok"), 0);
  EXPECT_EQ(engine::Platform::openedUrls().size(), urlsBefore);
  EXPECT_FALSE(engine::Application::isQuitRequested());

  // The same answer on another launch, this time accepted: still no store, no quit.
  Relaunch("127.0.0.1");
  ASSERT_TRUE(RunPatchToItsEnd());
  TapObject("DialogOkButton");
  EXPECT_TRUE(ServerGotEvent("patcher_update", "button", "ok"));
  EXPECT_EQ(engine::Platform::openedUrls().size(), urlsBefore);
  EXPECT_FALSE(engine::Application::isQuitRequested());
}

TEST_F(PatcherUpdateDialogTest, NoDialogWhenUpToDateOrUndecidable) {
  const char* const appInfos[] = {
      R"({"version": "1", "force_update": 1, "notice": "n"})",    // the same version
      R"({"version": "0.9", "force_update": 1, "notice": "n"})",  // an older one
      R"({"version": "2", "force_update": 0})",                   // nothing to tell
      R"({"version": "2", "notice": "n"})",                       // no force_update
      R"({"force_update": 1, "notice": "n"})",                    // no version
      R"({"version": "next", "force_update": 1})",
  };
  for (const char* appInfo : appInfos) {
    SCOPED_TRACE(appInfo);
    ServeAppInfo(appInfo);
    ASSERT_TRUE(RunPatchToItsEnd());
    EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
    EXPECT_TRUE(LumoPatchDataContainer::isValidPatchData());
    EXPECT_TRUE(LumoPatchDataContainer::lstDLCInfo().has_value()) << "the list step still ran";
  }
}

TEST_F(PatcherUpdateDialogTest, ListEntryLackingAKeyIsSkippedWithALogLine) {
  serverData.SetListData(R"({"data": {"album_list": [
    {"album_item_id": 7, "lang": "KO", "data": {"size": 1, "checksum": "c"}},
    {"album_item_id": 8, "lang": "ko", "data": {"size": 2, "checksum": "d", "url": "{server}/content/8.zip"}}
  ]}})");
  RestartServer({"--data", serverData.path()});
  ASSERT_TRUE(RunPatchToItsEnd());
  ASSERT_TRUE(LumoPatchDataContainer::lstDLCInfo().has_value());
  const std::vector<Lumora::Util::Patcher::LumoDLCInfo> expected = {
      {8, 2, "ko", "d", server->Url("/content/8.zip")}};
  EXPECT_EQ(*LumoPatchDataContainer::lstDLCInfo(), expected);
  bool logged = false;
  for (const auto& line : ProblemsLogged())
    logged = logged || line.text.find("content list entry 0") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
