// Play-time tracking: the previous run's saved play time goes out as "tts" early in the
// next run, and every loss of focus saves the foreground time so far.
#include "game/services/telemetry/time_checker.hpp"

#include <gtest/gtest.h>

#include "engine/core/time.hpp"
#include "engine/prefs/prefs.hpp"
#include "tests/game/services/telemetry/event_log_fixture.hpp"

namespace telemetry_test {
namespace {

using Lumora::Util::TimeChecker;

class TimeCheckerTest : public EventLogTest {
 protected:
  // The "tts" events the server stored.
  std::vector<Json> StoredTts() const {
    std::vector<Json> events;
    for (const std::string& line : server->Events()) {
      Json event = Json::parse(line);
      // The default covers lines without an "event" key, which are then passed over.
      if (event.value("event", std::string()) == "tts") events.push_back(event);
    }
    return events;
  }
};

TEST_F(TimeCheckerTest, ThePreviousRunsPlayTimeIsReportedInWholeSecondsOnce) {
  // The fraction is cut off, not rounded: 95.7 is reported as 95, while the log line shows the
  // full value.
  engine::Prefs::SetFloat(TimeChecker::timeKey, 95.7f);
  TimeChecker* checker = TimeChecker::Instance();
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->gameObject().name(), "TimeChecker");
  EXPECT_TRUE(LoggedContaining("last tts : 95.7"));
  // Set to zero at once, so that the same time is not reported again. The default of -1 would
  // reveal a missing key.
  EXPECT_EQ(engine::Prefs::GetFloat(TimeChecker::timeKey, -1), 0.0f);

  RunUntil([&] { return !StoredTts().empty(); });
  const auto tts = StoredTts();
  ASSERT_EQ(tts.size(), 1U);
  EXPECT_EQ(tts[0]["stime"], 95);
  EXPECT_EQ(TimeChecker::Instance(), checker);
  // More frames, to catch a second report that comes late.
  Step(30);
  EXPECT_EQ(StoredTts().size(), 1U);
}

TEST_F(TimeCheckerTest, ATimeOfOneSecondOrLessIsNotReportedAndStaysSaved) {
  // The limit itself, 1.0, is still too short. The saved value stays as it was, unlike a reported
  // one.
  for (const float saved : {1.0f, 0.5f, 0.0f}) {
    // A new run for each value, since the checker looks at the saved time when it is created.
    Restart();
    engine::Prefs::SetFloat(TimeChecker::timeKey, saved);
    ASSERT_NE(TimeChecker::Instance(), nullptr);
    EXPECT_EQ(engine::Prefs::GetFloat(TimeChecker::timeKey, -1), saved);
  }
  Step(30);
  EXPECT_TRUE(StoredTts().empty());
}

TEST_F(TimeCheckerTest, BackgroundStaysAreLeftOutOfTheSavedTime) {
  TimeChecker* checker = TimeChecker::Instance();
  StepSeconds(10);
  game().Focus(false);
  // One frame lets the change of focus take effect before the saved value is read.
  Step();
  const double firstLoss = engine::Time::realtimeSinceStartup();
  EXPECT_NEAR(engine::Prefs::GetFloat(TimeChecker::timeKey), firstLoss, 0.05);

  StepSeconds(60);
  game().Focus(true);
  Step();
  ASSERT_EQ(checker->pausedTimes().size(), 1U);
  EXPECT_NEAR(checker->pausedTimes()[0], 60, 0.1);

  StepSeconds(5);
  game().Focus(false);
  Step();
  // The 60 seconds away are taken off: firstLoss + 5 is saved, not firstLoss + 65.
  EXPECT_NEAR(engine::Prefs::GetFloat(TimeChecker::timeKey), firstLoss + 5, 0.1);
}

}  // namespace
}  // namespace telemetry_test
