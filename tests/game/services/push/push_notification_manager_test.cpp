// Scheduling the reminders on a platform that refuses one: the failure stays in the push
// manager as its two error lines, and the caller goes on.
#include "game/services/push/push_notification_manager.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::IPushNotification;
using Lumora::Util::PushNotificationManager;
using Lumora::Util::ScheduledReminder;

// Schedules every reminder except the one under `refusedId`, which it refuses as the
// system's notification service does.
class RefusingPush final : public IPushNotification {
 public:
  RefusingPush(int refusedId, std::vector<int>& scheduled)
      : refusedId_(refusedId), scheduled_(scheduled) {}
  engine::Routine CorCheckPushNotificationPermission() override { co_return; }
  bool InitPushNotificationModule(bool) override { return true; }
  bool IsPushEnabled() override { return true; }
  void AddPushNotification(int id, const engine::DateTime&, const std::string&) override {
    if (id == refusedId_) throw std::runtime_error("the notification channel is gone");
    scheduled_.push_back(id);
  }
  void RemovePushNotification(int) override {}
  std::vector<ScheduledReminder> ScheduledNotifications() override { return {}; }

 private:
  int refusedId_;
  std::vector<int>& scheduled_;
};

// The reminders' texts are read in the content language of a running game.
using PushNotificationManagerTest = testing_support::GameTest;

std::vector<std::string> ErrorsSince(std::size_t start) {
  std::vector<std::string> errors;
  for (const auto& line : engine::Log::Since(start))
    if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
  return errors;
}

TEST_F(PushNotificationManagerTest, ARefusedReminderIsLoggedWhereItIsRaisedAndStopsTheRest) {
  std::vector<int> scheduled;
  PushNotificationManager manager(std::make_unique<RefusingPush>(2, scheduled));
  const std::size_t logStart = engine::Log::Count();
  bool done = true;
  EXPECT_NO_THROW(done = manager.SettingBaseLocalNotification());
  EXPECT_FALSE(done);
  EXPECT_EQ(scheduled, (std::vector<int>{1}));
  EXPECT_EQ(ErrorsSince(logStart), (std::vector<std::string>{
                                       "the notification channel is gone",
                                       "Faild register local notification",
                                   }));
}

TEST_F(PushNotificationManagerTest, AllFourRemindersScheduledAnswerTrueWithoutAnError) {
  std::vector<int> scheduled;
  PushNotificationManager manager(std::make_unique<RefusingPush>(0, scheduled));
  const std::size_t logStart = engine::Log::Count();
  EXPECT_TRUE(manager.SettingBaseLocalNotification());
  EXPECT_EQ(scheduled, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(ErrorsSince(logStart).empty());
}

}  // namespace
