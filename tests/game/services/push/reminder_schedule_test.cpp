// The reminder schedule and the file that keeps it: the dates around month ends, one entry
// per id, due reminders taken once, and a broken file set aside.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "game/services/platform/scheduled_reminder.hpp"
#include "game/services/push/push_notification_manager.hpp"
#include "tests/support/engine/temp_folder.hpp"

namespace {

using engine::DateTime;
using namespace Lumora::Util;

// The parts must form a real date, since the result is dereferenced without a check.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0) {
  return *DateTime::FromParts(y, mo, d, h, mi, 0, engine::DateTimeKind::Local);
}

// Flattens each entry to "id time key", so that one comparison covers all three and a mismatch
// prints readably.
std::vector<std::string> Dates(const std::vector<PlannedReminder>& plan) {
  std::vector<std::string> out;
  for (const auto& reminder : plan)
    out.push_back(std::to_string(reminder.id) + " " +
                  *reminder.fireTime.Format("yyyy-MM-dd HH:mm:ss") + " " + reminder.termKey);
  return out;
}

// The days are counted on the calendar and the hour is always nine, whatever the time of `now`.
// From 23:59 on 31 January the first reminder comes only nine hours and a minute later, and seven
// days after 25 December is 1 January of the next year.
TEST(ReminderScheduleTest, FourRemindersAtNineOnDaysOneThreeSevenAndFourteen) {
  struct Case {
    DateTime now;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {At(2024, 3, 5, 10, 30),
       {"1 2024-03-06 09:00:00 local_noti_day1", "2 2024-03-08 09:00:00 local_noti_day3",
        "3 2024-03-12 09:00:00 local_noti_day7", "4 2024-03-19 09:00:00 local_noti_day14"}},
      {At(2024, 1, 31, 23, 59),
       {"1 2024-02-01 09:00:00 local_noti_day1", "2 2024-02-03 09:00:00 local_noti_day3",
        "3 2024-02-07 09:00:00 local_noti_day7", "4 2024-02-14 09:00:00 local_noti_day14"}},
      {At(2023, 12, 25, 0, 0),
       {"1 2023-12-26 09:00:00 local_noti_day1", "2 2023-12-28 09:00:00 local_noti_day3",
        "3 2024-01-01 09:00:00 local_noti_day7", "4 2024-01-08 09:00:00 local_noti_day14"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Dates(PushNotificationManager::BaseReminderPlan(c.now)), c.expected);
  // One day after 9999-12-30 still fits, but three days after does not, so the whole plan is
  // refused rather than shortened.
  EXPECT_THROW((void)PushNotificationManager::BaseReminderPlan(At(9999, 12, 30)),
               std::out_of_range);
}

TEST(ReminderFileTest, AnIdScheduledAgainReplacesItsEntryAndDueOnesAreTakenOnce) {
  testing_support::TempFolder folder;
  const auto path = folder.path() / "reminders.json";
  {
    ReminderFile file(path);
    file.Schedule({1, At(2024, 3, 6, 9), "Marulo", "day 1", "default_channel"});
    file.Schedule({2, At(2024, 3, 8, 9), "Marulo", "day 3", "default_channel"});
    file.Schedule({1, At(2024, 3, 9, 9), "Marulo", "day 1 again", "default_channel"});
  }
  // The first object is gone by now, so these entries can only come from the disk.
  ReminderFile reread(path);
  ASSERT_EQ(reread.entries().size(), 2u);
  // The replaced entry moves to the end: id 1 was scheduled first but now follows id 2.
  EXPECT_EQ(reread.entries()[0].id, 2);
  EXPECT_EQ(reread.entries()[1].text, "day 1 again");

  EXPECT_TRUE(reread.TakeDue(At(2024, 3, 8, 8, 59)).empty());
  // A reminder is due at its exact minute; one minute earlier nothing was taken.
  const auto due = reread.TakeDue(At(2024, 3, 8, 9));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0].id, 2);
  // A fresh object reads the file again, which shows that the taking was saved and that id 1, due
  // on 9 March, remains.
  EXPECT_EQ(ReminderFile(path).entries().size(), 1u) << "a shown reminder is not shown again";
}

TEST(ReminderFileTest, ABrokenFileIsSetAsideAndTheListStartsEmpty) {
  testing_support::TempFolder folder;
  const auto path = folder.path() / "reminders.json";
  // The JSON stops before its closing brackets, so even the complete-looking first entry is not
  // used.
  std::ofstream(path) << R"({"reminders":[{"id":1,"time":"2024-03-06 09:00:00","title":"M")";
  ReminderFile file(path);
  EXPECT_TRUE(file.entries().empty());
  std::size_t aside = 0;
  // Each matching name adds one; only the prefix is compared, as the rest of the name is not fixed
  // here.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    aside += entry.path().filename().string().starts_with("reminders.json.broken-");
  EXPECT_EQ(aside, 1u);
}

}  // namespace
