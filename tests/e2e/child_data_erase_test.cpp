// "Delete my child's data" through the real program: a grown-up passes the gate to the
// parents' corner, reads what the erase removes, passes the gate again, and afterwards
// none of the child's files is left in the data folder (album, analytics log, unsent
// events, event popup history, waiting reminders) and the installation has a new id; the
// terms agreement is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/settings/gate_question.hpp"
#include "tests/e2e/game_session.hpp"

namespace {

namespace fs = std::filesystem;
using e2e::GameSession;
using e2e::Json;

constexpr const char* kOldId = "0123456789abcdef0123456789abcdef";

class ChildDataEraseTest : public ::testing::Test {
 protected:
  // The files a child's play leaves, as the game writes them.
  void WriteChildFiles() {
    const fs::path folder = data.path();
    fs::create_directories(folder / "album");
    fs::create_directories(folder / "my_app_data");
    std::ofstream(folder / "album" / "pizza-1.png") << "picture";
    std::ofstream(folder / "analytics_events.jsonl")
        << R"({"time":"2024-03-05T10:00:00.000Z","event":"child_played"})"
        << "\n";
    std::ofstream(folder / "my_app_data" / "send_failed_event.json")
        << R"({"failed_event": [{"name": "child_played", "time": "2024-03-05 10:00:00"}]})";
    std::ofstream(folder / "my_app_data" / "event_history.json")
        << R"({"event_history": [{"event_id": "spring", "next_time": "20240305000000",)"
        << R"( "expose_value": 1}]})";
    std::ofstream(folder / "scheduled_notifications.json")
        << R"({"reminders": [{"id": 1, "time": "2099-03-06 09:00:00", "title": "Marulo",)"
        << R"( "text": "a day", "channel": "default_channel"}]})";
    std::ofstream(folder / "install_id") << kOldId << "\n";
  }
  static void PassGate(GameSession& s) {
    ASSERT_TRUE(s.WaitForShown("ParentalGate", 2));
    const std::string digits = s.Request({{"cmd", "state"}}).value("gateDigits", "");
    ASSERT_EQ(digits.size(), static_cast<std::size_t>(GateQuestion::kDigitCount));
    for (char digit : digits) s.Tap(std::string("key_") + digit, "gate_keypad");
    s.Request({{"cmd", "step"}, {"frames", 2}});
  }

  testing_support::TempFolder data;
};

TEST_F(ChildDataEraseTest, TheCornerRemovesEveryFileOfTheChildAndMakesANewInstallId) {
  WriteChildFiles();
  {
    GameSession s(data.path(), "", {"--scene", "MainScene", "--mute-event-log"});
    for (const char* key : {"policy_agree", "MaxScore"})
      s.Request({{"cmd", "pref_set"}, {"key", key}, {"type", "int"}, {"value", 1}});
    ASSERT_TRUE(s.WaitForScene("MainScene", 5));
    s.Tap("infoBtn");
    s.Request({{"cmd", "step"}});
    s.Tap("parentsBtn");
    PassGate(s);
    ASSERT_TRUE(s.WaitForShown("ParentCorner", 2));
    EXPECT_FALSE(s.Find("deleteWhat").value("text", "").empty()) << "the erase is not explained";
    ASSERT_EQ(s.Request({{"cmd", "notifications"}})["scheduled"].size(), 1u)
        << "the waiting reminder was not read";
    s.Tap("deleteBtn");
    PassGate(s);
    EXPECT_EQ(s.Find("deleteStatus").value("text", ""),
              "Album, progress, settings, usage records "
              "and reminders deleted.");
    EXPECT_EQ(s.Request({{"cmd", "notifications"}})["scheduled"], Json::array());
    EXPECT_EQ(s.Pref("policy_agree"), 1) << "the terms agreement is asked again";
    EXPECT_TRUE(s.Pref("MaxScore").is_null()) << "the progress outlived the erase";
    EXPECT_EQ(s.Request({{"cmd", "quit"}})["ok"], true);
    EXPECT_TRUE(s.EndsCleanly(10));
  }
  for (const char* file :
       {"album", "album.erasing", "analytics_events.jsonl", "my_app_data/send_failed_event.json",
        "my_app_data/event_history.json", "erase-child-data.pending"})
    EXPECT_FALSE(fs::exists(data.path() / file)) << file << " outlived the erase";
  std::ifstream idFile(data.path() / "install_id");
  std::string id;
  idFile >> id;
  EXPECT_EQ(id.size(), 32u);
  EXPECT_NE(id, kOldId);
}

}  // namespace
