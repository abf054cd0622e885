// The reminders and the marketing consent through the real program, at the start-up right
// after the terms agreement: a Korean phone asks a grown-up behind the parental gate once
// (agree, and on another install decline), another phone never; four reminders at 09:00
// on days 1, 3, 7 and 14, and still four after the next start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/calendar/date_time.hpp"
#include "game/settings/gate_question.hpp"
#include "tests/e2e/game_session.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

class RemindersTest : public ::testing::Test {
 protected:
  // Sessions of one test share the data folder, so a second start sees the first one's answers. An
  // empty device name leaves the option out, which gives the desktop.
  GameSession Start(const std::string& device) {
    std::vector<std::string> options{"--mute-event-log"};
    if (!device.empty()) options.insert(options.end(), {"--device", device});
    return GameSession(data.path(), "", options);
  }
  // Runs the start until it asks a grown-up or reaches the title, agreeing to the terms on
  // the way; true when the parental gate is shown.
  static bool RunToGateOrTitle(GameSession& s) {
    // The condition also acts: a look that finds the agreement ticks and confirms it, then checks
    // for the gate or title in that same look.
    EXPECT_TRUE(s.WaitFor(
        [&] {
          if (s.Shown("PolicyCanvas")) {
            for (const char* row : {"privacy", "terms", "terms_app"}) s.Tap("check_btn", row);
            s.Tap("ok_btn", "PolicyCanvas");
          }
          return s.Shown("ParentalGate") || s.Scene() == "TitleScene";
        },
        30))
        << "the start-up stopped at " << s.Scene();
    // False also covers a start that ran out of time, but the expectation above has then already
    // recorded a failure.
    return s.Shown("ParentalGate");
  }
  // Without an open gate the digits fall back to an empty text and the length check fails. That
  // assertion leaves only this helper; the calling test goes on.
  static void PassGate(GameSession& s) {
    const std::string digits = s.Request({{"cmd", "state"}}).value("gateDigits", "");
    ASSERT_EQ(digits.size(), static_cast<std::size_t>(GateQuestion::kDigitCount));
    for (char digit : digits) s.Tap(std::string("key_") + digit, "gate_keypad");
  }
  static Json Dialog(GameSession& s) { return s.Request({{"cmd", "dialog"}})["dialog"]; }
  // The reminders' days counted from today, as the game counts them.
  static std::vector<std::string> ExpectedTimes() {
    // Whole calendar days are added, so months roll over: from the 30th of a month with 31 days,
    // offset 3 gives the 2nd of the next, at 09:00.
    const engine::DateTime today = engine::DateTime::Now();
    std::vector<std::string> times;
    for (const int offset : {1, 3, 7, 14})
      times.push_back(*today.AddDays(offset).Format("yyyy-MM-dd") + " 09:00:00");
    return times;
  }
  // The order of the answer is kept, so comparing with the expected times checks order and count
  // too. An entry without a time becomes an empty text and cannot match.
  static std::vector<std::string> ScheduledTimes(GameSession& s) {
    std::vector<std::string> times;
    const Json answer = s.Request({{"cmd", "notifications"}});
    EXPECT_TRUE(answer.contains("scheduled")) << answer;
    for (const Json& entry : answer["scheduled"]) times.push_back(entry.value("time", ""));
    return times;
  }

  testing_support::TempFolder data;
};

TEST_F(RemindersTest, AKoreanPhoneAgreesBehindTheGateOnceAndKeepsFourReminders) {
  {
    GameSession s = Start("ko_phone");
    ASSERT_TRUE(RunToGateOrTitle(s)) << "no gate after the agreement";
    // The gate comes up while the intro scene is still current, before the title.
    EXPECT_EQ(s.Scene(), "LaunchScene");
    EXPECT_TRUE(Dialog(s).is_null()) << "asked before the gate";
    PassGate(s);
    const Json dialog = Dialog(s);
    ASSERT_TRUE(dialog.is_object()) << "the consent question is asked";
    EXPECT_EQ(dialog["title"], "마케팅 정보 수신 동의");
    // The order matters here: declining stands first, agreeing second.
    EXPECT_EQ(dialog["buttons"], Json::array({"동의안함", "동의함"}));
    // The answer to the press must already show no dialog, so no second question follows the
    // first.
    EXPECT_EQ(s.Request({{"cmd", "press_dialog"}, {"button", "ok"}})["dialog"], nullptr);
    const Json toasts = s.Request({{"cmd", "toasts"}})["toasts"];
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["long"], true);
    // The toast opens with the day of the answer, written with dots, unlike the dashes in the
    // reminder times.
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
    EXPECT_TRUE(s.WaitForScene("TitleScene", 5));
    EXPECT_EQ(s.Request({{"cmd", "quit"}})["ok"], true);
    EXPECT_TRUE(s.EndsCleanly(10));
  }
  // The same folder again, now with the agreement and the consent stored, so the start should run
  // to the title without a gate.
  GameSession again = Start("ko_phone");
  EXPECT_FALSE(RunToGateOrTitle(again)) << "asked only once";
  EXPECT_TRUE(Dialog(again).is_null());
  // Four more reminders beside the old ones would make eight times, which would differ from the
  // expected four.
  EXPECT_EQ(ScheduledTimes(again), ExpectedTimes()) << "replaced, not added to";
}

TEST_F(RemindersTest, AKoreanPhoneThatDeclinesStillGetsTheReminders) {
  GameSession s = Start("ko_phone");
  ASSERT_TRUE(RunToGateOrTitle(s));
  PassGate(s);
  ASSERT_TRUE(Dialog(s).is_object());
  // Declining is stored as 0, which differs from the missing entry of a phone that was never
  // asked.
  s.Request({{"cmd", "press_dialog"}, {"button", "cancel"}});
  EXPECT_EQ(s.Pref("isPushAgree"), 0);
  const Json toasts = s.Request({{"cmd", "toasts"}})["toasts"];
  ASSERT_EQ(toasts.size(), 1u);
  EXPECT_NE(toasts[0]["text"].get<std::string>().find("거부하셨습니다."), std::string::npos);
  // The reminders do not depend on the consent: the times match those after agreeing.
  EXPECT_EQ(ScheduledTimes(s), ExpectedTimes());
}

TEST_F(RemindersTest, AnotherPhoneIsNeverAskedAndTheDesktopKeepsItsOwnFile) {
  {
    GameSession s = Start("en_phone");
    EXPECT_FALSE(RunToGateOrTitle(s));
    EXPECT_TRUE(Dialog(s).is_null());
    EXPECT_TRUE(s.Pref("isPushAgree").is_null());
    EXPECT_EQ(ScheduledTimes(s), ExpectedTimes());
  }
  // The phone's session has ended with its block. The desktop takes over its folder, where the
  // terms are already agreed to.
  GameSession desktop = Start("");
  EXPECT_FALSE(RunToGateOrTitle(desktop));
  EXPECT_EQ(ScheduledTimes(desktop), ExpectedTimes());
  EXPECT_TRUE(std::filesystem::exists(data.path() / "scheduled_notifications.json"));
  desktop.Request({{"cmd", "step"}, {"frames", 4}});
  // Still four after some further frames, so running on adds none.
  EXPECT_EQ(desktop.Request({{"cmd", "notifications"}})["scheduled"].size(), 4u);
}

}  // namespace
