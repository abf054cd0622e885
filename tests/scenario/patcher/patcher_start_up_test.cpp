// The start-up patch against the real content server: the first launch online stores and
// parses both files, later launches offline use the stored copies, a first launch offline
// stops on the dialog that only quits, and a server that fails in any way leaves the
// stored copies as they were while the title goes on.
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
using Lumora::Util::Patcher::LumoDLCInfo;
using patcher_testing::kOfflineHost;
using patcher_testing::LumoPatchDataContainer;
using patcher_testing::LumoPatcherModule;
using patcher_testing::PatchHost;

class PatcherStartUpTest : public patcher_testing::PatcherTest {
 protected:
  std::vector<LumoDLCInfo> ServedRecords() const {
    return {{101, 204, "KO", "r1", server->Url("/content/101_KO.txt")},
            {102, 170, "EN", "r1", server->Url("/content/102_EN.txt")},
            {103, 184, "KO", "r1", server->Url("/content/103_KO.txt")}};
  }
};

TEST_F(PatcherStartUpTest, FirstLaunchOnlineStoresBothFilesAndParsesThem) {
  ASSERT_TRUE(RunPatchToItsEnd());
  EXPECT_TRUE(LumoPatcherModule::IsPatchDone());
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());

  const std::string version = Read(StoredVersionFile());
  EXPECT_EQ(version, LumoPatcherModule::strVersionFileText());
  EXPECT_NE(version.find(server->Url("/list/marulo_pizza_google.json")), std::string::npos)
      << "stored as served, with the server's own address";
  EXPECT_NE(Read(StoredListFile()).find("album_list"), std::string::npos);

  EXPECT_TRUE(LumoPatchDataContainer::isValidPatchData());
  EXPECT_EQ(LumoPatchDataContainer::nAppVersion(), 1);
  ASSERT_TRUE(LumoPatchDataContainer::joEventListData().has_value());
  EXPECT_EQ(LumoPatchDataContainer::joEventListData()->size(), 4U);  // as the server's data has
  ASSERT_TRUE(LumoPatchDataContainer::lstDLCInfo().has_value());
  EXPECT_EQ(*LumoPatchDataContainer::lstDLCInfo(), ServedRecords());
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(PatcherStartUpTest, LaterLaunchOfflineParsesTheStoredCopies) {
  ASSERT_TRUE(RunPatchToItsEnd());
  const std::string storedVersion = Read(StoredVersionFile());
  server->SetFault("*", "status:500");  // nothing may be asked of the server now

  Relaunch(kOfflineHost);
  ASSERT_TRUE(RunPatchToItsEnd());
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
  EXPECT_EQ(LumoPatcherModule::strVersionFileText(), storedVersion);
  EXPECT_TRUE(LumoPatchDataContainer::isValidPatchData());
  ASSERT_TRUE(LumoPatchDataContainer::lstDLCInfo().has_value());
  EXPECT_EQ(*LumoPatchDataContainer::lstDLCInfo(), ServedRecords());
  EXPECT_EQ(Read(StoredVersionFile()), storedVersion);

  // The list file lost (the connection dropped between the two fetches of some launch):
  // it reads as empty, and the start-up still ends.
  std::filesystem::remove(StoredListFile());
  Relaunch(kOfflineHost);
  ASSERT_TRUE(RunPatchToItsEnd());
  EXPECT_TRUE(LumoPatchDataContainer::isValidPatchData());
  EXPECT_FALSE(LumoPatchDataContainer::lstDLCInfo().has_value());
  EXPECT_FALSE(std::filesystem::exists(StoredListFile()));
}

TEST_F(PatcherStartUpTest, FirstLaunchOfflineStopsOnADialogWhoseOkQuits) {
  Relaunch(kOfflineHost);
  StartPatch();
  ASSERT_TRUE(StepUntil([] { return LumoNativePopupController::CurrentDialog().has_value(); }));
  const auto dialog = *LumoNativePopupController::CurrentDialog();
  EXPECT_EQ(dialog.title, "");
  EXPECT_EQ(dialog.msg, TermText::Get("fatal_failed_to_connect_to_server"));
  EXPECT_EQ(dialog.buttons, std::vector<std::string>{TermText::Get("alert_button_ok")});
  EXPECT_TRUE(LumoPatcherModule::IsStoppedForGood());
  EXPECT_TRUE(ServerGotEvent("patcher_error", "msg", "first_connection_failed"));

  StepSeconds(3);
  EXPECT_FALSE(host->ended) << "the start-up must not go on";
  EXPECT_FALSE(engine::Application::isQuitRequested());
  EXPECT_FALSE(std::filesystem::exists(StoredVersionFile()));
  EXPECT_TRUE(std::filesystem::is_directory(StoredVersionFile().parent_path()));

  TapObject("DialogOkButton");
  EXPECT_TRUE(engine::Application::isQuitRequested());
  EXPECT_FALSE(host->ended);
}

// Each way the server can fail, on a launch that has good stored copies from before: the
// copies stay as they were and this run uses them; the start-up always ends.
TEST_F(PatcherStartUpTest, ServerFaultsNeverReplaceTheStoredCopies) {
  ASSERT_TRUE(RunPatchToItsEnd());
  const std::string goodVersion = Read(StoredVersionFile());
  const std::string goodList = Read(StoredListFile());
  struct Case {
    const char* route;
    const char* fault;
    bool requestFails;  // an error the patcher reports as such
  };
  const Case cases[] = {
      {"version", "status:500", true},
      {"version", "drop", true},
      {"version", "garbage", false},                 // cut short, junk after it
      {"version", "redirect:/docs/privacy", false},  // an HTML page answered 200
      {"version", "huge:3000000", false},
      {"list", "status:404", true},
      {"list", "redirect:/docs/terms", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.route) + "=" + c.fault);
    server->SetFault("*", "clear");
    server->SetFault(c.route, c.fault);
    Relaunch("127.0.0.1");
    const int errorsBefore =
        CountEvents("patcher_error", "msg", "onFileReceived:HTTPRequestCallNone");
    ASSERT_TRUE(RunPatchToItsEnd());
    EXPECT_EQ(Read(StoredVersionFile()), goodVersion);
    EXPECT_EQ(Read(StoredListFile()), goodList);
    EXPECT_EQ(LumoPatcherModule::strVersionFileText(), goodVersion);
    EXPECT_TRUE(LumoPatchDataContainer::isValidPatchData());
    EXPECT_TRUE(LumoPatchDataContainer::lstDLCInfo().has_value());
    EXPECT_FALSE(ProblemsLogged().empty());
    if (c.requestFails) {
      // The send starts once its events are on disk, a few frames after the failure.
      EXPECT_TRUE(StepUntil(
          [&] {
            return CountEvents("patcher_error", "msg", "onFileReceived:HTTPRequestCallNone") >
                   errorsBefore;
          },
          std::chrono::seconds(8)));
    }
  }
}

// A version data whose list has no address: the list request fails as any failed request
// does, reported to the event log, and the stored list is used.
TEST_F(PatcherStartUpTest, AListWithoutAnAddressIsReportedAndTheStoredListUsed) {
  ASSERT_TRUE(RunPatchToItsEnd());
  const std::string goodList = Read(StoredListFile());
  const std::vector<LumoDLCInfo> goodRecords = ServedRecords();
  patcher_testing::ServerData served;
  RestartServer({"--data", served.path()});  // it reads its files at each request
  for (const char* listdata : {R"({"url": ""})", R"({})", R"({"url": null})"}) {
    SCOPED_TRACE(listdata);
    served.SetVersionData(R"({"version": 1, "notice": "", "event": [],)"
                          R"( "app_info": {"version": "1", "force_update": 0},)"
                          R"( "listdata": )" +
                          std::string(listdata) + "}");
    Relaunch("127.0.0.1");
    const int errorsBefore =
        CountEvents("patcher_error", "msg", "onFileReceived:HTTPRequestCallNone");
    ASSERT_TRUE(RunPatchToItsEnd());
    EXPECT_TRUE(Logged("[Exception] Network error while request version file - no URL given"));
    ASSERT_TRUE(StepUntil([&] {
      return CountEvents("patcher_error", "msg", "onFileReceived:HTTPRequestCallNone") >
             errorsBefore;
    }));
    EXPECT_EQ(Read(StoredListFile()), goodList);
    ASSERT_TRUE(LumoPatchDataContainer::lstDLCInfo().has_value());
    EXPECT_EQ(*LumoPatchDataContainer::lstDLCInfo(), goodRecords);
  }
}

TEST_F(PatcherStartUpTest, FailedFirstDownloadLeavesNothingStoredAndTheTitleGoesOn) {
  for (const char* fault : {"status:500", "redirect:/docs/privacy"}) {
    SCOPED_TRACE(fault);
    server->SetFault("version", fault);
    Relaunch("127.0.0.1");
    ASSERT_TRUE(RunPatchToItsEnd());
    EXPECT_TRUE(Logged("[Exception] version text is invailable"));
    EXPECT_FALSE(std::filesystem::exists(StoredVersionFile()));
    EXPECT_FALSE(LumoPatchDataContainer::isValidPatchData());
    EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
  }
}

TEST_F(PatcherStartUpTest, SlowServerNeverHoldsAFrame) {
  server->SetFault("version", "slow:1500");
  Relaunch("127.0.0.1");
  PatchHost* started = StartPatch();
  const auto begin = std::chrono::steady_clock::now();
  int frames = 0;
  ASSERT_TRUE(StepUntil([&] {
    ++frames;
    return started->ended;
  }));
  EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(1400));
  EXPECT_GT(frames, 100) << "frames went on while the answer was awaited";
  EXPECT_TRUE(LumoPatchDataContainer::isValidPatchData());
  EXPECT_TRUE(std::filesystem::exists(StoredVersionFile()));
}

}  // namespace
