// The program as it starts on a new installation, driven as a tool drives it: the intro
// plays, the terms agreement waits for all three boxes and confirm, the title follows, and
// the next start goes from the intro to the title without asking again; skipping the intro
// skips the video alone.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

class LaunchAgreementTest : public ::testing::Test {
 protected:
  AutomationClient StartGame(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{"--headless", "--automation",
                                  "--data-dir", data.path().string(),
                                  "--assets",   testing_support::InSource("assets")};
    args.insert(args.end(), extra.begin(), extra.end());
    return AutomationClient(testing_support::InBuild("marulo"), args);
  }
  // Steps a few frames at a time, as a tool at the real frame rate would, until `done`
  // answers true for the state; false after 20 s of wall time.
  template <typename Done>
  static bool StepUntil(AutomationClient& game, Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < end) {
      if (done(game)) return true;
      game.Request({{"cmd", "step"}, {"frames", 3}});
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  }
  static std::string Scene(AutomationClient& game) {
    return game.Request({{"cmd", "scene"}}).value("scene", "");
  }
  static Json Checks(AutomationClient& game) {
    return game.Request({{"cmd", "state"}}).value("policyChecks", Json());
  }
  testing_support::TempFolder data;
};

TEST_F(LaunchAgreementTest, FirstStartAsksOnceAndTheNextStartGoesToTheTitle) {
  {
    AutomationClient game = StartGame();
    ASSERT_TRUE(StepUntil(game, [](AutomationClient& g) {
      return g.Request({{"cmd", "find"}, {"name", "PolicyCanvas"}}).value("found", false);
    })) << "the agreement never showed";
    EXPECT_EQ(Scene(game), "LaunchScene");
    EXPECT_EQ(Checks(game), 0);
    for (const char* row : {"privacy", "terms", "terms_app"}) {
      const std::string box = std::string("root/checklist/") + row + "/check_btn";
      EXPECT_EQ(game.Request({{"cmd", "tap"}, {"name", box}, {"under", "PolicyCanvas"}})["ok"],
                true)
          << row;
    }
    EXPECT_EQ(Checks(game), 3);
    game.Request({{"cmd", "tap"}, {"name", "root/ok_btn"}, {"under", "PolicyCanvas"}});
    // The start-up's reminders take a frame or two; nothing is asked on the desktop.
    EXPECT_TRUE(StepUntil(game, [](AutomationClient& g) { return Scene(g) == "TitleScene"; }));
    EXPECT_TRUE(Checks(game).is_null());
    const Json prefs = game.Request({{"cmd", "prefs"}})["prefs"];
    EXPECT_EQ(prefs["policy_agree"]["value"], 1) << prefs.dump();
    game.Request({{"cmd", "quit"}});
    EXPECT_EQ(game.WaitForExit(), 0);
  }
  AutomationClient again = StartGame();
  bool asked = false;
  EXPECT_TRUE(StepUntil(again, [&](AutomationClient& g) {
    asked = asked || !Checks(g).is_null();
    return Scene(g) == "TitleScene";
  }));
  EXPECT_FALSE(asked);
  again.Request({{"cmd", "quit"}});
}

TEST_F(LaunchAgreementTest, SkippingTheIntroOnAFirstStartStillAsksAndStoresTheAgreement) {
  AutomationClient game = StartGame({"--skip-intro"});
  game.Request({{"cmd", "step"}, {"frames", 2}});
  EXPECT_EQ(Scene(game), "LaunchScene");
  ASSERT_EQ(Checks(game), 0) << "the agreement is not shown on the first frames";
  for (const char* row : {"privacy", "terms", "terms_app"})
    game.Request({{"cmd", "tap"},
                  {"name", std::string("root/checklist/") + row + "/check_btn"},
                  {"under", "PolicyCanvas"}});
  game.Request({{"cmd", "tap"}, {"name", "root/ok_btn"}, {"under", "PolicyCanvas"}});
  // The start-up's reminders come between the agreement and the title.
  game.Request({{"cmd", "step"}, {"frames", 10}});
  EXPECT_EQ(Scene(game), "TitleScene");
  EXPECT_EQ(game.Request({{"cmd", "prefs"}})["prefs"]["policy_agree"]["value"], 1);
  game.Request({{"cmd", "quit"}});
  EXPECT_EQ(game.WaitForExit(), 0);
}

}  // namespace
