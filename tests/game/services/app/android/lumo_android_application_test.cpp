/*
 * Runs the Android platform object against the simulated device, covering its data path,
 * navigation bar, storage check, deep links, permissions and test mode. Fixtures set the device up
 * in their constructors, and the tests then step the game frame by frame. The stepping matters:
 * the bar height and the opening link are read on the first frame, a new link only after a resume,
 * and the system dialog's answer arrives in a later frame than the request.
 */
#include "game/services/app/android/lumo_android_application.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/term_text.hpp"
#include "tests/game/services/app/android/android_device_fixture.hpp"

namespace {

using Lumora::Util::AndroidBridgeError;
using Lumora::Util::LumoAndroidApplication;
using Lumora::Util::LumoApplication;
using Lumora::Util::LumoNativePopupController;
using Lumora::Util::LumoPermissionDefine;
using testing_support::AndroidDeviceTest;

TEST_F(AndroidDeviceTest, ApplicationObjectTakesTheAndroidPlatform) {
  Step();
  // The cast turns the Android object's address into that of its interface part, so both sides of
  // the comparison have the same type.
  EXPECT_EQ(LumoApplication::Instance()->application,
            static_cast<Lumora::Util::ILumoApplication*>(&App()));
  EXPECT_EQ(App().GetDataPath(), data.path().string() + "/DLC/gals/");
}

// Each parameter pairs the JSON text for the navigation bar with the height the game should report
// for it.
class NavigationBarTest : public AndroidDeviceTest,
                          public ::testing::WithParamInterface<std::pair<const char*, int>> {
 protected:
  // The test parameter can already be read in the constructor, which is where it is needed: set-up
  // writes the profile to disk.
  NavigationBarTest() { profile["navigationBar"] = Json::parse(GetParam().first); }
};

TEST_P(NavigationBarTest, HeightIsMeasuredOnlyWhenTheBarIsShown) {
  EXPECT_EQ(App().GetNaviHeight(), 0);  // measured on the first frame
  Step();
  EXPECT_EQ(App().GetNaviHeight(), GetParam().second);
  EXPECT_TRUE(ProblemsLogged(engine::LogLevel::Error).empty());
}

// A height of 126 counts only while the bar is shown. A hidden bar, a shown bar without a height
// and a null entry all give 0, and the test also requires that none of them logs an error.
INSTANTIATE_TEST_SUITE_P(Bars, NavigationBarTest,
                         ::testing::Values(std::pair{R"({"shown": true, "height": 126})", 126},
                                           std::pair{R"({"shown": false, "height": 126})", 0},
                                           std::pair{R"({"shown": true})", 0},
                                           std::pair{"null", 0}));

TEST_F(AndroidDeviceTest, StorageMustHoldMoreThanTwiceTheDownload) {
  Step();
  // 8192 bytes free on the profile.
  EXPECT_TRUE(App().CheckAvailableStorageSpace(4095));
  EXPECT_FALSE(App().CheckAvailableStorageSpace(4096));  // exactly twice is not enough
  EXPECT_FALSE(App().CheckAvailableStorageSpace(-1));
  // With 2^62 bytes free, a quarter of the largest signed 64-bit value is 2^61 - 1, and twice that
  // is 2^62 - 2, just under what is free. The check has to stay exact for sizes this large.
  Device().SetFreeBytes(std::uint64_t{1} << 62);
  EXPECT_TRUE(App().CheckAvailableStorageSpace(std::numeric_limits<std::int64_t>::max() / 4));
}

TEST_F(AndroidDeviceTest, LinkFollowsTheIntentAtStartAndEveryResume) {
  Step();
  EXPECT_EQ(App().GetDeeplinkURL(), "");
  Device().DeliverIntent("marulo://open?a=1");
  Step();
  EXPECT_EQ(App().GetDeeplinkURL(), "");  // read again only when the app resumes
  // Pausing and resuming each get a frame of their own. The intent delivered earlier is picked up
  // by this pass through the pause, not by the ordinary frame before it.
  game().Pause(true);
  Step();
  game().Pause(false);
  Step();
  EXPECT_EQ(App().GetDeeplinkURL(), "marulo://open?a=1");
}

class LinkedDeviceTest : public AndroidDeviceTest {
 protected:
  LinkedDeviceTest() { profile["deepLink"] = "marulo://event?id=7"; }
};

TEST_F(LinkedDeviceTest, LinkThatOpenedTheAppIsReadOnTheFirstFrame) {
  // The link is in the profile from the start, yet it stays empty until a frame has run.
  EXPECT_EQ(App().GetDeeplinkURL(), "");
  Step();
  EXPECT_EQ(App().GetDeeplinkURL(), "marulo://event?id=7");
  // The game's general application object must give the same link as the Android object behind it.
  EXPECT_EQ(LumoApplication::Instance()->application->GetDeeplinkURL(), "marulo://event?id=7");
}

// Permission checks, driven through the simulated system dialog and the game's own
// explanation dialog.
class PermissionCheckTest : public AndroidDeviceTest {
 protected:
  void SetUp() override {
    AndroidDeviceTest::SetUp();
    // Answered before: the menu's marketing question is no part of these checks.
    engine::Prefs::SetInt("isPushAgree", 1);
    LoadScene("MainScene");
    Step(2);
  }
  // Records every answer in order, so that a missing answer and a repeated one both show up in a
  // comparison. The callback keeps a pointer to this object, which therefore has to outlive any
  // request still waiting for its answer.
  struct Answers {
    std::vector<bool> got;
    std::function<void(bool)> Callback() {
      return [this](bool granted) { got.push_back(granted); };
    }
  };
};

TEST_F(PermissionCheckTest, HeldPermissionAnswersAtOnceAndOthersAfterTheSystemDialog) {
  Answers read, mic;
  App().PermissionCheck(LumoPermissionDefine::StorageRead, read.Callback());
  // No frame has run since the check, so a permission already held is answered inside the call
  // itself.
  EXPECT_EQ(read.got, std::vector<bool>{true});

  App().PermissionCheck(LumoPermissionDefine::Mic, mic.Callback());
  EXPECT_TRUE(mic.got.empty());  // the system dialog is open
  Step();
  EXPECT_EQ(mic.got, std::vector<bool>{false});
  // The single request is the microphone's, so the check of the held storage permission never went
  // to the system.
  ASSERT_EQ(Device().requests().size(), 1u);
  EXPECT_EQ(Device().requests()[0].permission, "android.permission.RECORD_AUDIO");
  EXPECT_FALSE(App().IsPermission(LumoPermissionDefine::Mic));
  EXPECT_TRUE(App().IsPermission(LumoPermissionDefine::StorageRead));
  // The profile has no entry for writing storage, and a permission it does not mention counts as
  // not held.
  EXPECT_FALSE(App().IsPermission(LumoPermissionDefine::StorageWrite));  // never asked
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());              // no explanation for these
}

TEST_F(PermissionCheckTest, CameraExplainsFirstAndOkAsksTheSystem) {
  Answers camera;
  App().PermissionCheck(LumoPermissionDefine::Camera, camera.Callback());
  const auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->title, "Message");
  EXPECT_EQ(dialog->msg,
            LumoAndroidApplication::WithLineBreaks(TermText::Get("camer_permission_denied")));
  EXPECT_EQ(dialog->buttons, (std::vector<std::string>{"cancle", "ok"}));
  // While the game's own explanation is open, the system has not been asked yet; that happens only
  // after the OK button.
  EXPECT_TRUE(Device().requests().empty());

  TapObject("DialogOkButton");
  Step(2);
  EXPECT_EQ(camera.got, std::vector<bool>{true});
  EXPECT_TRUE(App().IsPermission(LumoPermissionDefine::Camera));

  // Once held, the camera needs no explanation.
  App().PermissionCheck(LumoPermissionDefine::Camera, camera.Callback());
  // The second answer arrives without a step, as for any permission already held.
  EXPECT_EQ(camera.got, (std::vector<bool>{true, true}));
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
}

// A caller gets no answer at all in these two cases, not even a refusal, so nothing may wait on
// the callback. The two seconds of frames leave time for a late answer to show itself.
TEST_F(PermissionCheckTest, DecliningTheExplanationOrAskingForNotificationNeverAnswers) {
  Answers camera, notification;
  App().PermissionCheck(LumoPermissionDefine::Camera, camera.Callback());
  ASSERT_TRUE(LumoNativePopupController::CurrentDialog());
  TapObject("DialogCancelButton");
  App().PermissionCheck(LumoPermissionDefine::Notification, notification.Callback());
  StepSeconds(2);
  EXPECT_TRUE(camera.got.empty());
  EXPECT_TRUE(notification.got.empty());
  // Neither check got as far as the system: the camera stopped at the declined explanation, and
  // notifications were not asked for.
  EXPECT_TRUE(Device().requests().empty());
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog());
  EXPECT_FALSE(App().IsPermission(LumoPermissionDefine::Notification));
  EXPECT_FALSE(App().IsPermission(LumoPermissionDefine::Camera));
}

TEST_F(PermissionCheckTest, KindsWithoutAnAndroidPermissionAreRefused) {
  Answers network;
  App().PermissionCheck(LumoPermissionDefine::Network, network.Callback());
  Step();
  // Unlike a notification check, this one does answer, with a refusal, so the caller can go on.
  EXPECT_EQ(network.got, std::vector<bool>{false});
  EXPECT_FALSE(App().IsPermission(LumoPermissionDefine::DeviceConnect));
}

TEST_F(PermissionCheckTest, AnswersAreRememberedAcrossRuns) {
  Answers mic;
  App().PermissionCheck(LumoPermissionDefine::Mic, mic.Callback());
  // A check may be made without a callback; the answer is still stored, as the state after the
  // restart shows.
  App().PermissionCheck(LumoPermissionDefine::Camera, nullptr);
  TapObject("DialogOkButton");
  Step(2);
  Restart();
  // The profile says ShouldAsk for both the camera and the microphone, so Granted and Denied can
  // only come from what the earlier run saved.
  EXPECT_EQ(Device().CheckPermission("android.permission.CAMERA"),
            Lumora::Util::PermissionState::Granted);
  EXPECT_EQ(Device().CheckPermission("android.permission.RECORD_AUDIO"),
            Lumora::Util::PermissionState::Denied);
  // Nothing has been asked since the restart, so these two are the earlier run's requests, kept
  // along with the answers.
  EXPECT_EQ(Device().requests().size(), 2u);
}

TEST_F(AndroidDeviceTest, BrokenPermissionFileIsKeptAsideAndTheProfileRules) {
  const auto file = data.path() / Lumora::Util::SimulatedAndroidDevice::kPermissionFileName;
  // The game is stopped while the file is replaced, so that the next start is what reads the
  // broken text, which is JSON cut off inside an array.
  StopGame();
  std::ofstream(file) << "{\"states\": [";
  StartGame();
  EXPECT_EQ(Device().CheckPermission("android.permission.READ_EXTERNAL_STORAGE"),
            Lumora::Util::PermissionState::Granted);
  // The file must be gone under its own name but still present under a name that begins with it
  // and ".broken", so its content is moved, not lost. What follows that beginning is left open.
  EXPECT_FALSE(std::filesystem::exists(file));
  bool keptAside = false;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    keptAside =
        keptAside ||
        entry.path().filename().string().starts_with(
            std::string(Lumora::Util::SimulatedAndroidDevice::kPermissionFileName) + ".broken");
  EXPECT_TRUE(keptAside);
  EXPECT_FALSE(ProblemsLogged(engine::LogLevel::Error).empty());
}

class TestModeDeviceTest : public AndroidDeviceTest, public ::testing::WithParamInterface<bool> {
 protected:
  TestModeDeviceTest() { profile["testMode"] = GetParam(); }
};

TEST_P(TestModeDeviceTest, OnlyTheAskingCallShowsTheToast) {
  LoadScene("MainScene");
  Step();
  // Counted first, because the start may already have shown toasts; later checks compare against
  // this number. The silent question comes before the asking one so that a toast from it could not
  // be mistaken for the other's.
  const auto toastsBefore = LumoNativePopupController::ToastsShown().size();
  EXPECT_EQ(App().IsTestModeNonMessage(), GetParam());
  EXPECT_EQ(LumoNativePopupController::ToastsShown().size(), toastsBefore);
  EXPECT_EQ(App().IsTestMode(), GetParam());
  const auto toasts = LumoNativePopupController::ToastsShown();
  ASSERT_EQ(toasts.size(), toastsBefore + (GetParam() ? 1 : 0));
  if (GetParam()) {
    EXPECT_EQ(toasts.back().text, "Test mode for Android.");
    EXPECT_FALSE(toasts.back().isLong);
  }

  // Building the version file's URL asks the asking way, so a test device toasts again.
  using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
  const auto* settings = LumoSettingAppInfomation::Instance();
  // The base profile's screen of 2340 by 1080 makes this a phone, hence the ending of the address;
  // the test mode decides only which server comes before it.
  EXPECT_EQ(LumoSettingAppInfomation::GetPatcherUrl(),
            (GetParam() ? settings->versionServerTestUrl : settings->versionServerUrl) +
                "/marulo_pizza_google_phone");
  StepSeconds(6);  // the second toast waits for the first to fade
  // A toast is counted once it is shown, not when it is requested, so a device in test mode
  // reaches two more than at the start only after the wait.
  EXPECT_EQ(LumoNativePopupController::ToastsShown().size(), toastsBefore + (GetParam() ? 2 : 0));
}

INSTANTIATE_TEST_SUITE_P(Modes, TestModeDeviceTest, ::testing::Bool());

class WithoutTestModeClassTest : public AndroidDeviceTest {
 protected:
  // The device offers a class other than the one in the game's settings, so looking up the
  // configured class fails.
  WithoutTestModeClassTest() { profile["testModeClass"] = "com.example.Other"; }
};

TEST_F(WithoutTestModeClassTest, MissingNativeClassRaisesAndTheVersionUrlTakesTheTestBase) {
  Step();
  EXPECT_THROW((void)App().IsTestModeNonMessage(), AndroidBridgeError);
  using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
  // The same failure that reaches a direct caller as an exception is caught here and logged. The
  // base profile has the test mode off, so the test server in the result comes from the failed
  // lookup and not from the mode.
  const std::string url = LumoSettingAppInfomation::GetPatcherUrl();
  EXPECT_EQ(url, LumoSettingAppInfomation::Instance()->versionServerTestUrl +
                     "/marulo_pizza_google_phone");
  // The log must name the class the settings asked for, not the one the device has.
  EXPECT_TRUE(Logged("LumoApplication exception : java.lang.ClassNotFoundException: " +
                     LumoSettingAppInfomation::Instance()->testModeClassName));
}

}  // namespace
