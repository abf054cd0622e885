// The commands that tools use around the game's network and system hand-overs, through the
// real program: settling the network, links opened, dialogs and toasts, analytics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

// Starts the program on a chosen scene and sends it the requests a tool would use. One test checks
// what a quiet game reports, the other that bad arguments are refused with a reason and leave the
// game serving. Both go through StartGame, which gives the program the fixture's temporary data
// folder.
class ToolingCommandsTest : public ::testing::Test {
 protected:
  AutomationClient StartGame(const std::string& scene) {
    return AutomationClient(testing_support::InBuild("marulo"),
                            {"--headless", "--automation", "--data-dir", data.path().string(),
                             "--assets", testing_support::InSource("assets"), "--scene", scene});
  }
  testing_support::TempFolder data;
};

TEST_F(ToolingCommandsTest, ASettledGameSettlesAtOnceAndReportsNothingOpened) {
  AutomationClient game = StartGame("PizzaScene");
  // The start-up's own requests (its event log) end first; then the game is quiet.
  EXPECT_EQ(game.Request({{"cmd", "settle"}, {"seconds", 10}})["settled"], true);
  // Nothing is in flight now, so this must return within three frames instead of using up its 5
  // seconds.
  const Json settled = game.Request({{"cmd", "settle"}, {"seconds", 5}});
  EXPECT_EQ(settled["settled"], true);
  EXPECT_LE(settled["frames"].get<int>(), 3);
  EXPECT_EQ(settled["inFlight"], 0);

  EXPECT_EQ(game.Request({{"cmd", "urls"}})["urls"], Json::array());
  EXPECT_EQ(game.Request({{"cmd", "app"}})["quitRequested"], false);
  EXPECT_TRUE(game.Request({{"cmd", "dialog"}})["dialog"].is_null());
  EXPECT_EQ(game.Request({{"cmd", "toasts"}})["toasts"], Json::array());
  // Only the shape is checked, since the number of events is not fixed here.
  EXPECT_TRUE(game.Request({{"cmd", "analytics"}})["events"].is_array());
}

TEST_F(ToolingCommandsTest, BadArgumentsAreRefusedWithAReason) {
  AutomationClient game = StartGame("PizzaScene");
  struct Case {
    Json request;
    // A part of the expected error text, so the rest of the wording may change freely.
    std::string reasonPart;
  };
  // A "since" of 0 is accepted on an empty list, but 5 and 1 lie past its end and -1 lies before
  // its start.
  const std::vector<Case> cases = {
      {{{"cmd", "press_dialog"}}, "no dialog"},
      {{{"cmd", "press_dialog"}, {"button", "maybe"}}, "\"ok\" or \"cancel\""},
      {{{"cmd", "toasts"}, {"since", 5}}, "since"},
      {{{"cmd", "analytics"}, {"since", -1}}, "since"},
      {{{"cmd", "settle"}, {"seconds", -2}}, "seconds"},
      {{{"cmd", "urls"}, {"since", 1}}, "since"},
  };
  for (const Case& c : cases) {
    const Json answer = game.Request(c.request);
    EXPECT_EQ(answer["ok"], false) << c.request.dump();
    EXPECT_NE(answer.value("error", std::string()).find(c.reasonPart), std::string::npos)
        << c.request.dump() << " -> " << answer.dump();
  }
  // After six refusals the program still answers and is still on the scene it started with.
  EXPECT_EQ(game.Request({{"cmd", "scene"}})["scene"], "PizzaScene");
}

}  // namespace
