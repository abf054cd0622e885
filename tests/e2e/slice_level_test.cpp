// A whole level of the slicing puzzle played from outside, as a tool or a tester plays it:
// the program opened on its menu, the play button tapped, and each pizza cut with drags
// along the strokes the game tells through `slice_strokes`.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/game_session.hpp"
#include "tests/support/content_server.hpp"

namespace {

using e2e::GameSession;
using e2e::Json;

class SliceLevelTest : public ::testing::Test {
 protected:
  void SetUp() override { server = testing_support::StartContentServer(); }
  testing_support::TempFolder data;
  std::unique_ptr<testing_support::ContentServer> server;
};

TEST_F(SliceLevelTest, TheFirstLevelPlayedWithDragsAlongItsStrokesOpensTheSecond) {
  GameSession s(data.path(), server->Url(""), {"--scene", "Menu"});
  ASSERT_TRUE(s.WaitForShown("startBtn", 5));
  s.Request({{"cmd", "step"}, {"frames", 2}});  // the menu's first frame sets up the progress
  EXPECT_EQ(s.Pref("level_2"), Json(-1));
  s.Tap("startBtn");
  ASSERT_TRUE(s.WaitForScene("Game", 5));
  s.Request({{"cmd", "step"}, {"frames", 2}});

  for (int pizza = 1; pizza <= 5; ++pizza) {
    EXPECT_EQ(s.Request({{"cmd", "state"}})["currentPizza"], Json(pizza));
    const Json answer = s.Request({{"cmd", "slice_strokes"}});
    ASSERT_EQ(answer["ok"], Json(true)) << answer.dump();
    ASSERT_EQ(answer["strokes"].size(), 4u);
    for (const Json& stroke : answer["strokes"]) {
      const Json drag = s.Request({{"cmd", "drag"}, {"points", stroke}, {"seconds", 0.15}});
      ASSERT_EQ(drag["ok"], Json(true)) << drag.dump();
    }
    EXPECT_EQ(s.Request({{"cmd", "state"}})["cuts"], Json(0));
    s.Request({{"cmd", "step"}, {"seconds", 1.7}});
  }
  ASSERT_TRUE(s.WaitForScene("Level End", 3));
  const Json state = s.Request({{"cmd", "state"}});
  EXPECT_GE(state["LEVEL_ACCURACY"].get<double>(), 90);
  EXPECT_EQ(state["currentPizza"], Json(nullptr));  // no level runs any more
  EXPECT_EQ(s.Find("title")["text"], Json("PERFECT!"));
  EXPECT_EQ(s.Pref("level_1"), Json(3));
  EXPECT_EQ(s.Pref("level_2"), Json(0));
  const Json refused = s.Request({{"cmd", "slice_strokes"}});
  EXPECT_EQ(refused["ok"], Json(false));
  s.Tap("next");
  ASSERT_TRUE(s.WaitForScene("Game", 3));
  EXPECT_EQ(s.Request({{"cmd", "state"}})["CURRENT_LEVEL"], Json(2));
}

}  // namespace
