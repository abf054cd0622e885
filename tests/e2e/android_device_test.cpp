// The game program run as a simulated Android device, inspected through its automation
// interface: what every scene sees of the screen, language and country is the profile's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

// Each test launches the real program without a window through Start, giving it a device name, and
// steps two frames before it reads the "state" answer. Quit ends the program and checks that it
// exits with 0. The fixture's temporary folder is the program's data folder, so a file written
// there before Start is what the program finds at launch. When one test runs two programs, the
// first must have quit before the second starts, because a data folder takes one game at a time.
class AndroidDeviceProgramTest : public ::testing::Test {
 protected:
  AutomationClient Start(const std::string& device) {
    return AutomationClient(
        testing_support::InBuild("marulo"),
        std::vector<std::string>{"--headless", "--automation", "--data-dir", data.path().string(),
                                 "--assets", testing_support::InSource("assets"), "--scene",
                                 "MainScene", "--mute-event-log", "--device", device});
  }
  static void Quit(AutomationClient& game) {
    EXPECT_EQ(game.Request({{"cmd", "quit"}}), Json({{"ok", true}}));
    EXPECT_EQ(game.WaitForExit(), 0);
  }
  testing_support::TempFolder data;
};

TEST_F(AndroidDeviceProgramTest, KoreanPhoneProfileIsWhatTheGameSees) {
  AutomationClient game = Start("ko_phone");
  game.Request({{"cmd", "step"}, {"frames", 2}});
  const Json state = game.Request({{"cmd", "state"}});
  // The fallback given to value() differs from the expected answer in these checks, so a missing
  // key fails the test instead of passing by luck.
  EXPECT_EQ(state.value("isAndroid", false), true);
  EXPECT_EQ(state.value("screenWidth", 0), 2340);
  EXPECT_EQ(state.value("screenHeight", 0), 1080);
  EXPECT_EQ(state.value("systemLanguage", std::string()), "Korean");
  EXPECT_EQ(state.value("countryCode", std::string()), "KR");
  EXPECT_EQ(state.value("deviceType", std::string()), "Phone");
  EXPECT_EQ(state.value("naviHeight", -1), 126);
  EXPECT_EQ(state.value("testMode", true), false);
  Quit(game);
}

TEST_F(AndroidDeviceProgramTest, KeptAnswersNestedTooDeepAreSetAsideAndTheProfileRules) {
  const auto file = data.path() / "android_permissions.json";
  // The brackets balance, so the text is well-formed JSON and its depth of 100000 is the only
  // thing wrong with it.
  const std::string nested =
      "{\"states\":" + std::string(100000, '[') + std::string(100000, ']') + ",\"requests\":[]}";
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // game starts.
  std::ofstream(file, std::ios::binary) << nested;
  AutomationClient game = Start("ko_phone");
  EXPECT_EQ(game.Request({{"cmd", "step"}, {"frames", 2}}).value("ok", false), true);
  EXPECT_EQ(game.Request({{"cmd", "state"}}).value("countryCode", std::string()), "KR");
  EXPECT_FALSE(std::filesystem::exists(file));
  std::size_t aside = 0;
  // Each comparison adds 0 or 1, which makes the sum the number of files set aside.
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    aside += entry.path().filename().string().starts_with("android_permissions.json.broken-");
  EXPECT_EQ(aside, 1u);
  Quit(game);
}

TEST_F(AndroidDeviceProgramTest, TabletProfileAndAnUnknownOneThatFallsBackToTheDesktop) {
  AutomationClient tablet = Start("ko_tablet");
  tablet.Request({{"cmd", "step"}, {"frames", 2}});
  Json state = tablet.Request({{"cmd", "state"}});
  EXPECT_EQ(state.value("deviceType", std::string()), "Tablet");
  EXPECT_EQ(state.value("naviHeight", -1), 0);  // the bar is hidden on this tablet
  Quit(tablet);

  AutomationClient desktop = Start("no_such_device");
  desktop.Request({{"cmd", "step"}, {"frames", 2}});
  state = desktop.Request({{"cmd", "state"}});
  EXPECT_EQ(state.value("isAndroid", true), false);
  EXPECT_EQ(state.value("screenWidth", 0), 1560);
  // Null differs from the 0 of a tablet with a hidden bar: the desktop has no bar height to tell.
  EXPECT_TRUE(state["naviHeight"].is_null());
  Quit(desktop);
}

}  // namespace
