// The start-up's reminders and marketing consent as a family meets them: on a Korean phone
// the question comes right after the terms are agreed, behind the parental gate, before the
// title and never over the menu; a gate not passed asks nothing and the gate comes again at
// the next start, at the same place; an answer is confirmed with a dated toast and never
// asked again. Another phone is never asked. The four reminders are scheduled at 09:00 on
// days 1, 3, 7 and 14 at every start, replaced, not added to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/prefs.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/android/simulated_android_device.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/services/push/lumo_android_push_notification.hpp"
#include "game/services/push/lumo_editor_push_notification.hpp"
#include "game/services/push/push_agree_dialog.hpp"
#include "game/services/push/push_notification_manager.hpp"
#include "game/settings/parental_gate.hpp"
#include "tests/scenario/launch/launch_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace launch_test {
namespace {

using engine::DateTime;
using Lumora::Util::AndroidBridge;
using Lumora::Util::LumoNativePopupController;
using Lumora::Util::PushAgreeDialog;
using Lumora::Util::PushNotificationManager;
using Lumora::Util::ScheduledReminder;
using Lumora::Util::SimulatedAndroidDevice;

constexpr const char* kAgreedToast =
    "2024.03.05\n의 광고성 정보 알림 수신을 동의하셨습니다.\n"
    "(알림 수신은 설정 > 알림에서 변경 가능합니다.)";

class ConsentTest : public LaunchTest {
 protected:
  ConsentTest() { options.extra = {"--mute-event-log", "--device", "ko_phone"}; }
  void SetUp() override {
    LaunchTest::SetUp();
    SetNow(2024, 3, 5, 10, 30);
  }
  void TearDown() override {
    DateTime::SetClockShiftSeconds(0);
    LaunchTest::TearDown();
  }
  static void SetNow(int year, int month, int day, int hour, int minute) {
    // The device's clock moved to that minute, as a device set to that date would be.
    DateTime::SetClockShiftSeconds(0);
    const DateTime now =
        *DateTime::FromParts(year, month, day, hour, minute, 0, engine::DateTimeKind::Local);
    DateTime::SetClockShiftSeconds((now.Ticks() - DateTime::Now().Ticks()) /
                                   DateTime::kTicksPerSecond);
  }

  ParentalGate* Gate() {
    auto gates = game().world().FindComponents<ParentalGate>();
    return gates.empty() ? nullptr : gates.back();
  }
  static bool DialogShown() { return LumoNativePopupController::CurrentDialog().has_value(); }

  // Launches and runs until the start-up stops to ask something or reaches the title; on a
  // first start the agreement is confirmed on the way. What came, in order.
  std::vector<std::string> LaunchUntilAsked() {
    std::vector<std::string> seen;
    Launch();
    const bool stopped = RunUntil([&] {
      if (PopupShown()) {
        seen.push_back("agreement");
        for (const char* row : {"privacy", "terms", "terms_app"}) TapBox(row);
        TapObject("root/ok_btn", "PolicyCanvas");
        return false;
      }
      return Gate() != nullptr || DialogShown() || InTitle();
    });
    EXPECT_TRUE(stopped) << "the start-up never went on";
    if (Gate()) seen.push_back("gate");
    if (DialogShown()) seen.push_back("dialog");
    if (InTitle()) seen.push_back("title");
    return seen;
  }
  void AnswerGate(bool correctly) {
    ASSERT_NE(Gate(), nullptr);
    // As a grown-up does: the keys rest a while after a wrong answer.
    for (int frame = 0; frame < 60 * 31 && Gate()->resting(); ++frame) Step();
    std::vector<int> digits = Gate()->question().digits();
    if (!correctly) digits.front() = (digits.front() + 1) % 10;
    for (int digit : digits) {
      TapObject("key_" + std::to_string(digit), "gate_keypad");
      Step();
    }
    Step();
  }
  void RunToTitle() {
    ASSERT_TRUE(RunUntil([] { return InTitle(); }));
  }

  static std::vector<std::string> Scheduled() {
    std::vector<std::string> out;
    for (const ScheduledReminder& entry :
         PushNotificationManager().Implementation->ScheduledNotifications())
      out.push_back(std::to_string(entry.id) + " " + *entry.time.Format("yyyy-MM-dd HH:mm:ss") +
                    " " + entry.text);
    return out;
  }
  static std::vector<std::string> ExpectedReminders(const std::vector<std::string>& days) {
    const int offsets[] = {1, 3, 7, 14};
    std::vector<std::string> out;
    for (std::size_t i = 0; i < days.size(); ++i)
      out.push_back(std::to_string(i + 1) + " " + days[i] + " 09:00:00 " +
                    TermText::Get("local_noti_day" + std::to_string(offsets[i])));
    return out;
  }
};

TEST_F(ConsentTest, AfterTheAgreementAPassedGateAsksAndTheAnswerIsNeverAskedAgain) {
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"agreement", "gate"}));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kLaunchScene);
  EXPECT_FALSE(DialogShown()) << "the question came before the gate";
  testing_support::Shoot("Consent-ko-1-gate");
  AnswerGate(true);
  testing_support::Shoot("Consent-ko-2-question");

  const auto dialog = LumoNativePopupController::CurrentDialog();
  ASSERT_TRUE(dialog.has_value());
  EXPECT_EQ(dialog->title, "마케팅 정보 수신 동의");
  EXPECT_EQ(dialog->msg, "서비스와 관련된 할인 이벤트 안내,\n고객 혜택 정보를 받으시겠습니까?");
  EXPECT_EQ(dialog->buttons, (std::vector<std::string>{"동의안함", "동의함"}));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kLaunchScene);
  EXPECT_FALSE(engine::Prefs::HasKey(PushAgreeDialog::PushAgreeKey)) << "no answer yet";

  TapObject("DialogOkButton");
  Step(2);
  EXPECT_TRUE(InTitle()) << "the title follows the answer";
  const auto toasts = LumoNativePopupController::ToastsShown();
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back().text, kAgreedToast);
  EXPECT_TRUE(toasts.back().isLong);
  EXPECT_EQ(engine::Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 1);
  EXPECT_EQ(Scheduled(),
            ExpectedReminders({"2024-03-06", "2024-03-08", "2024-03-12", "2024-03-19"}));
  // The device got each one on the app's channel, with the app's name, icons and colour.
  auto& device = dynamic_cast<SimulatedAndroidDevice&>(*AndroidBridge::Current());
  ASSERT_EQ(device.channels().size(), 1u);
  EXPECT_EQ(device.channels()[0], Lumora::Util::LumoAndroidPushNotification::DefaultChannel());
  ASSERT_EQ(device.sentNotifications().size(), 4u);
  const auto& sent = device.sentNotifications()[0];
  EXPECT_EQ(sent.channelId, "default_channel");
  EXPECT_EQ(sent.notification.title, TermText::Get("App_Name"));
  EXPECT_EQ(sent.notification.smallIcon, "icon_small");
  EXPECT_EQ(sent.notification.largeIcon, "icon_large");
  EXPECT_EQ(sent.notification.color, (std::array<float, 4>{1.0f, 0.478f, 0.16f, 1.0f}));

  // A later start, on the last minute of January: nothing asked, and still four reminders,
  // now counted from then.
  Restart();
  SetNow(2024, 1, 31, 23, 59);
  const std::size_t toastsBefore = LumoNativePopupController::ToastsShown().size();
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"title"}));
  EXPECT_EQ(LumoNativePopupController::ToastsShown().size(), toastsBefore);
  EXPECT_EQ(Scheduled(),
            ExpectedReminders({"2024-02-01", "2024-02-03", "2024-02-07", "2024-02-14"}));
}

TEST_F(ConsentTest, AGateNotPassedAsksNothingAndTheNextStartAsksAtTheSamePlace) {
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"agreement", "gate"}));
  TapObject("gate_close");
  Step(2);
  EXPECT_FALSE(DialogShown());
  EXPECT_TRUE(InTitle());
  EXPECT_FALSE(engine::Prefs::HasKey(PushAgreeDialog::PushAgreeKey));
  EXPECT_EQ(Scheduled().size(), 4u) << "the reminders do not wait for the answer";
  // The menu of that run never asks: no gate, no question over the child's buttons.
  LoadScene("MainScene");
  Step(5);
  EXPECT_EQ(Gate(), nullptr);
  EXPECT_FALSE(DialogShown());

  // Next start: the terms are agreed, so the gate comes right after the video; a wrong
  // answer is not passing it either (it asks again), and closing it then asks nothing.
  Restart();
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"gate"}));
  EXPECT_EQ(engine::SceneManager::activeSceneName(), content::kLaunchScene);
  AnswerGate(false);
  EXPECT_FALSE(DialogShown());
  ASSERT_NE(Gate(), nullptr) << "a wrong answer asks a new question";
  TapObject("gate_close");
  Step(2);
  EXPECT_FALSE(DialogShown());
  RunToTitle();
  EXPECT_FALSE(engine::Prefs::HasKey(PushAgreeDialog::PushAgreeKey));

  // Third start: passed, declined; kept, confirmed, and the reminders still scheduled.
  Restart();
  SetNow(2024, 3, 5, 10, 30);
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"gate"}));
  AnswerGate(true);
  ASSERT_TRUE(DialogShown());
  TapObject("DialogCancelButton");
  Step(2);
  EXPECT_EQ(LumoNativePopupController::ToastsShown().back().text,
            "2024.03.05\n의 광고성 정보 알림 수신을 거부하셨습니다.\n"
            "(알림 수신은 설정 > 알림에서 변경 가능합니다.)");
  EXPECT_EQ(engine::Prefs::GetInt(PushAgreeDialog::PushAgreeKey, -1), 0);
  EXPECT_EQ(Scheduled().size(), 4u);
  RunToTitle();

  Restart();
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"title"})) << "asked once only";
}

class ConsentElsewhereTest : public ConsentTest {
 protected:
  ConsentElsewhereTest() { options.extra = {"--mute-event-log", "--device", "en_phone"}; }
};

TEST_F(ConsentElsewhereTest, AnotherCountryIsNeverAskedAndNothingIsStored) {
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"agreement", "title"}));
  EXPECT_TRUE(LumoNativePopupController::ToastsShown().empty());
  EXPECT_FALSE(engine::Prefs::HasKey(PushAgreeDialog::PushAgreeKey));
  EXPECT_EQ(Scheduled().size(), 4u);
}

class ConsentDesktopTest : public ConsentTest {
 protected:
  ConsentDesktopTest() { options.extra = {"--mute-event-log"}; }
  void SetUp() override {
    LaunchTest::SetUp();
    SetNow(2024, 3, 12, 18, 0);
  }
};

TEST_F(ConsentDesktopTest, ADueReminderIsShownAsAToastAtTheNextStart) {
  engine::Prefs::SetInt(PolicyPopup::kAgreedKey, 1);
  Lumora::Util::ReminderFile kept(data.path() /
                                  Lumora::Util::LumoEditorPushNotification::kFileName);
  kept.Schedule({3, *DateTime::FromParts(2024, 3, 12, 9, 0, 0), "Marulo", "a week", ""});
  kept.Schedule({4, *DateTime::FromParts(2024, 3, 19, 9, 0, 0), "Marulo", "two weeks", ""});
  EXPECT_EQ(LaunchUntilAsked(), (std::vector<std::string>{"title"}));
  const auto toasts = LumoNativePopupController::ToastsShown();
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_EQ(toasts[0].text, "Marulo\na week");
  EXPECT_EQ(Scheduled(),
            ExpectedReminders({"2024-03-13", "2024-03-15", "2024-03-19", "2024-03-26"}))
      << "the four are counted from this start, the old fourth replaced";
}

}  // namespace
}  // namespace launch_test
