// The reminders and the marketing consent through the real program: a Korean phone is
// asked once (agree, and on another install decline), another phone never; four reminders
// at 09:00 on days 1, 3, 7 and 14, and still four after the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calendar/date_time.hpp"
#include "tests/e2e/game_session.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

// Starts the real program on the main menu as a given device, steps a few frames so that the
// consent question and the scheduling can happen, and compares the reminders it reports with times
// worked out here. The consent is followed through the dialog, the toast and the `isPushAgree`
// preference, which ends as 1 after agreeing, 0 after declining and null when nobody was asked.
// Sessions within one test share a data folder, so a later start sees the earlier answer and
// schedule.
class RemindersTest : public ::testing::Test {
 protected:
  GameSession StartMenu(const std::string& device) {
    GameSession s(data.path(), "",
                  {"--device", device, "--scene", "MainScene", "--mute-event-log"});
    s.Request({{"cmd", "step"}, {"frames", 4}});
    return s;
  }
  // The reminders' days counted from today, as the game counts them.
  static std::vector<std::string> ExpectedTimes() {
    const engine::DateTime today = engine::DateTime::Now();
    std::vector<std::string> times;
    // Whole calendar days are added, so month ends roll over: from the 30th of a 31-day month the
    // reminders fall on the 31st and then on the 2nd, 6th and 13th of the next.
    for (const int offset : {1, 3, 7, 14})
      times.push_back(*today.AddDays(offset).Format("yyyy-MM-dd") + " 09:00:00");
    return times;
  }
  static std::vector<std::string> ScheduledTimes(GameSession& s) {
    std::vector<std::string> times;
    const Json answer = s.Request({{"cmd", "notifications"}});
    EXPECT_TRUE(answer.contains("scheduled")) << answer;
    // The reply's order is kept, so comparing with ExpectedTimes checks order and number as well
    // as the times. An entry without a time becomes an empty string, which matches no expected
    // one.
    for (const Json& entry : answer["scheduled"]) times.push_back(entry.value("time", ""));
    return times;
  }

  testing_support::TempFolder data;
};

TEST_F(RemindersTest, AKoreanPhoneAgreesOnceAndKeepsFourReminders) {
  {
    GameSession s = StartMenu("ko_phone");
    const Json dialog = s.Request({{"cmd", "dialog"}})["dialog"];
    ASSERT_TRUE(dialog.is_object()) << "the consent question is asked";
    EXPECT_EQ(dialog["title"], "마케팅 정보 수신 동의");
    EXPECT_EQ(dialog["buttons"], Json::array({"동의안함", "동의함"}));
    // The reply to the press already shows the dialog gone, with no second question behind it.
    EXPECT_EQ(s.Request({{"cmd", "press_dialog"}, {"button", "ok"}})["dialog"], nullptr);
    const Json toasts = s.Request({{"cmd", "toasts"}})["toasts"];
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["long"], true);
    const std::string date = *engine::DateTime::Now().Format("yyyy.MM.dd");
    EXPECT_EQ(toasts[0]["text"], date +
                                     "\n의 광고성 정보 알림 수신을 동의하셨습니다.\n(알림 수신은 "
                                     "설정 > 알림에서 변경 가능합니다.)");
    EXPECT_EQ(s.Pref("isPushAgree"), 1);
    const Json scheduled = s.Request({{"cmd", "notifications"}})["scheduled"];
    ASSERT_EQ(scheduled.size(), 4u);
    EXPECT_EQ(scheduled[0]["id"], 1);
    EXPECT_EQ(scheduled[0]["title"], "마룰로");
    EXPECT_EQ(ScheduledTimes(s), ExpectedTimes());
    EXPECT_EQ(s.Request({{"cmd", "quit"}})["ok"], true);
    EXPECT_TRUE(s.EndsCleanly(10));
  }
  // The first session has quit by now, and its answer is read back from the shared data folder.
  GameSession again = StartMenu("ko_phone");
  EXPECT_TRUE(again.Request({{"cmd", "dialog"}})["dialog"].is_null()) << "asked only once";
  // Had the second start added its reminders to the old ones, eight times would come back here and
  // not four.
  EXPECT_EQ(ScheduledTimes(again), ExpectedTimes()) << "replaced, not added to";
}

TEST_F(RemindersTest, AKoreanPhoneThatDeclinesStillGetsTheReminders) {
  GameSession s = StartMenu("ko_phone");
  ASSERT_TRUE(s.Request({{"cmd", "dialog"}})["dialog"].is_object());
  // Declining changes the preference and the toast but not the schedule, which is checked against
  // the same four times.
  s.Request({{"cmd", "press_dialog"}, {"button", "cancel"}});
  EXPECT_EQ(s.Pref("isPushAgree"), 0);
  const Json toasts = s.Request({{"cmd", "toasts"}})["toasts"];
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_NE(toasts[0]["text"].get<std::string>().find("거부하셨습니다."), std::string::npos);
  EXPECT_EQ(ScheduledTimes(s), ExpectedTimes());
}

TEST_F(RemindersTest, AnotherPhoneIsNeverAskedAndTheDesktopKeepsItsOwnFile) {
  {
    GameSession s = StartMenu("en_phone");
    EXPECT_TRUE(s.Request({{"cmd", "dialog"}})["dialog"].is_null());
    EXPECT_TRUE(s.Pref("isPushAgree").is_null());
    EXPECT_EQ(ScheduledTimes(s), ExpectedTimes());
  }
  // No device is named here, and the folder still holds the phone's run from the block above; the
  // list must again come to four.
  GameSession desktop(data.path(), "", {"--scene", "MainScene", "--mute-event-log"});
  desktop.Request({{"cmd", "step"}, {"frames", 4}});
  EXPECT_EQ(ScheduledTimes(desktop), ExpectedTimes());
  EXPECT_TRUE(std::filesystem::exists(data.path() / "scheduled_notifications.json"));
  // Further frames on the menu must not schedule the reminders again.
  desktop.Request({{"cmd", "step"}, {"frames", 4}});
  EXPECT_EQ(desktop.Request({{"cmd", "notifications"}})["scheduled"].size(), 4u);
}

}  // namespace
