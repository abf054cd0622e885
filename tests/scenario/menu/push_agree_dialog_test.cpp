// The main menu's reminders and marketing consent, as a parent meets them: on a Korean
// phone the question once (agree or decline, each confirmed with a dated toast), never on
// another phone, and the four reminders at 09:00 on days 1, 3, 7 and 14, replaced, not
// added to, at every visit.
#include "game/services/push/push_agree_dialog.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/android/simulated_android_device.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/services/push/lumo_android_push_notification.hpp"
#include "game/services/push/lumo_editor_push_notification.hpp"
#include "game/services/push/push_notification_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::DateTime;
using Lumora::Util::AndroidBridge;
using Lumora::Util::LumoNativePopupController;
using Lumora::Util::PushAgreeDialog;
using Lumora::Util::PushNotificationManager;
using Lumora::Util::ScheduledReminder;
using Lumora::Util::SimulatedAndroidDevice;

// Runs the menu on a simulated phone, with the clock shifted to a fixed date so that reminder
// dates can be written out in full. Derived fixtures choose another device, or none, in their
// constructors, which run before SetUp reads `device`.
class PushAgreeDialogTest : public testing_support::GameTest {
 protected:
  // The options must be filled in before the base SetUp, which starts the game with them. The
  // clock is moved after that, before any visit to the menu.
  void SetUp() override {
    options.extra = {"--mute-event-log", "--device", device};
    GameTest::SetUp();
    SetNow(2024, 3, 5, 10, 30);
  }
  // The shift is static state that would outlast this test and move the clock of the next one.
  void TearDown() override {
    DateTime::SetClockShiftSeconds(0);
    GameTest::TearDown();
  }
  static void SetNow(int year, int month, int day, int hour, int minute) {
    // The device's clock moved to that minute, as a device set to that date would be.
    DateTime::SetClockShiftSeconds(0);
    // `now` is the wanted moment, not the present one. With the shift back at zero,
    // DateTime::Now() gives the real clock, so a second SetNow does not add to the first. The
    // difference is negative for a past date, and the clock runs on from there.
    const DateTime now =
        *DateTime::FromParts(year, month, day, hour, minute, 0, engine::DateTimeKind::Local);
    DateTime::SetClockShiftSeconds((now.Ticks() - DateTime::Now().Ticks()) /
                                   DateTime::kTicksPerSecond);
  }
  // Loading the scene while already on it counts as a new visit too.
  void VisitMenu() {
    LoadScene("MainScene");
    Step(3);
  }
  // Stops and starts the game without the fixture's TearDown, so the stored answer is still there
  // for the next run.
  void Relaunch() {
    StopGame();
    StartGame();
  }
  // The cast throws std::bad_cast if the bridge is not the simulated one, so this is for tests
  // that run with a device.
  static SimulatedAndroidDevice& Device() {
    return dynamic_cast<SimulatedAndroidDevice&>(*AndroidBridge::Current());
  }
  // Each reminder becomes one string of id, date, time and text, the same form as
  // ExpectedReminders builds, so one comparison covers the lot, order included.
  static std::vector<std::string> Scheduled() {
    std::vector<std::string> out;
    for (const ScheduledReminder& entry :
         PushNotificationManager().Implementation->ScheduledNotifications())
      out.push_back(std::to_string(entry.id) + " " + *entry.time.Format("yyyy-MM-dd HH:mm:ss") +
                    " " + entry.text);
    return out;
  }
  // The caller works out the dates; the offsets just pick the text. The third day given becomes id
  // 3 with the text local_noti_day7. At most four days may be passed.
  static std::vector<std::string> ExpectedReminders(const std::vector<std::string>& days) {
    const int offsets[] = {1, 3, 7, 14};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < days.size(); ++i)
      out.push_back(std::to_string(i + 1) + " " + days[i] + " 09:00:00 " +
                    TermText::Get("local_noti_day" + std::to_string(offsets[i])));
    return out;
  }

  std::string device = "ko_phone";
};

TEST_F(PushAgreeDialogTest, AKoreanParentAgreesOnceAndIsNotAskedAgain) {
  VisitMenu();
  const auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->title, "마케팅 정보 수신 동의");
  EXPECT_EQ(dialog->msg, "서비스와 관련된 할인 이벤트 안내,\n고객 혜택 정보를 받으시겠습니까?");
  EXPECT_EQ(dialog->buttons, (std::vector<std::string>{"동의안함", "동의함"}));
  EXPECT_FALSE(engine::Prefs::HasKey(PushAgreeDialog::PushAgreeKey)) << "no answer yet";

  TapObject("DialogOkButton");
  Step(2);
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
  const auto toasts = LumoNativePopupController::ToastsShown();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back().text,
            "2024.03.05\n의 광고성 정보 알림 수신을 동의하셨습니다.\n"
            "(알림 수신은 설정 > 알림에서 변경 가능합니다.)");
  EXPECT_TRUE(toasts.back().isLong);
  // The default of -1 tells a missing answer from a stored refusal, which is 0.
  EXPECT_EQ(engine::Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 1);
  // Counted from 5 March: 1, 3, 7 and 14 days on are the 6th, 8th, 12th and 19th.
  EXPECT_EQ(Scheduled(),
            ExpectedReminders({"2024-03-06", "2024-03-08", "2024-03-12", "2024-03-19"}));

  // The device got each one on the app's channel, with the app's name, icons and colour.
  ASSERT_EQ(Device().channels().size(), 1u);
  EXPECT_EQ(Device().channels()[0], Lumora::Util::LumoAndroidPushNotification::DefaultChannel());
  const auto& sent = Device().sentNotifications();
  ASSERT_EQ(sent.size(), 4u);
  EXPECT_EQ(sent[0].channelId, "default_channel");
  EXPECT_EQ(sent[0].notification.title, TermText::Get("App_Name"));
  EXPECT_EQ(sent[0].notification.smallIcon, "icon_small");
  EXPECT_EQ(sent[0].notification.largeIcon, "icon_large");
  EXPECT_EQ(sent[0].notification.color, (std::array<float, 4>{1.0f, 0.478f, 0.16f, 1.0f}));

  // A later start, on the last minute of January: no question, and still four reminders,
  // now counted from then.
  Relaunch();
  // Days are counted by the calendar, not in spans of 24 hours: the first reminder, at 09:00 on 1
  // February, is just nine hours and a minute away.
  SetNow(2024, 1, 31, 23, 59);
  // The list may still hold toasts from before the restart, so its size is compared rather than
  // expected to be zero.
  const std::size_t toastsBefore = LumoNativePopupController::ToastsShown().size();
  VisitMenu();
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
  EXPECT_EQ(LumoNativePopupController::ToastsShown().size(), toastsBefore);
  EXPECT_EQ(Scheduled(),
            ExpectedReminders({"2024-02-01", "2024-02-03", "2024-02-07", "2024-02-14"}));
}

TEST_F(PushAgreeDialogTest, DecliningIsKeptAndTheRemindersAreStillScheduled) {
  VisitMenu();
  ASSERT_TRUE(LumoNativePopupController::CurrentDialog().has_value());
  TapObject("DialogCancelButton");
  Step(2);
  EXPECT_EQ(LumoNativePopupController::ToastsShown().back().text,
            "2024.03.05\n의 광고성 정보 알림 수신을 거부하셨습니다.\n"
            "(알림 수신은 설정 > 알림에서 변경 가능합니다.)");
  // A refusal is stored as an answer as well, which is why the second visit below asks nothing.
  EXPECT_EQ(engine::Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 0);
  EXPECT_EQ(Scheduled().size(), 4u);

  VisitMenu();  // a second visit in the same run
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
  EXPECT_EQ(Scheduled().size(), 4u);
}

class PushAgreeDialogElsewhereTest : public PushAgreeDialogTest {
 protected:
  PushAgreeDialogElsewhereTest() { device = "en_phone"; }
};

TEST_F(PushAgreeDialogElsewhereTest, AnotherCountryIsNeverAskedAndNothingIsStored) {
  VisitMenu();
  EXPECT_FALSE(LumoNativePopupController::CurrentDialog().has_value());
  EXPECT_TRUE(LumoNativePopupController::ToastsShown().empty());
  EXPECT_FALSE(engine::Prefs::HasKey(PushAgreeDialog::PushAgreeKey));
  // The reminders do not hang on the consent: they are scheduled where the question is never put.
  EXPECT_EQ(Scheduled().size(), 4u);
}

class PushAgreeDialogDesktopTest : public PushAgreeDialogTest {
 protected:
  PushAgreeDialogDesktopTest() { device.clear(); }
  // Calls GameTest::SetUp directly, passing over the parent's, which would add --device with an
  // empty name. The parent's TearDown still applies and resets the clock.
  void SetUp() override {
    options.extra = {"--mute-event-log"};
    testing_support::GameTest::SetUp();
    SetNow(2024, 3, 12, 18, 0);
  }
};

TEST_F(PushAgreeDialogDesktopTest, ADueReminderIsShownAsAToastAtTheNextStart) {
  // Written straight into the game's data folder before the menu is visited, as if left by an
  // earlier start. At 18:00 on 12 March, reminder 3 has been due for nine hours and reminder 4 has
  // a week to go, so one toast is expected.
  Lumora::Util::ReminderFile kept(data.path() /
                                  Lumora::Util::LumoEditorPushNotification::kFileName);
  kept.Schedule({3, *DateTime::FromParts(2024, 3, 12, 9, 0, 0), "Marulo", "a week", ""});
  kept.Schedule({4, *DateTime::FromParts(2024, 3, 19, 9, 0, 0), "Marulo", "two weeks", ""});
  VisitMenu();
  const auto toasts = LumoNativePopupController::ToastsShown();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, "Marulo\na week");
  // The new third reminder falls on 19 March, the date the old fourth had; the id and text in each
  // string tell them apart.
  EXPECT_EQ(Scheduled(),
            ExpectedReminders({"2024-03-13", "2024-03-15", "2024-03-19", "2024-03-26"}))
      << "the four are counted from this start, the old fourth replaced";
}

}  // namespace
