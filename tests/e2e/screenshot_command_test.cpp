// The automation interface's screenshot: the game program, headless, writes a PNG of its
// current frame where the tool asks, and says so when it cannot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/engine/backend/sdl/picture_probe.hpp"
#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using testing_support::Picture;
using Json = AutomationClient::Json;

// Starts the program at 1280x720 with a temporary data folder and sends it two screenshot requests
// through the automation client. The first names a file in that folder, and the answer is checked
// against the PNG read back from disk. The second names a place that cannot be written, and the
// program must refuse it and still answer the quit request.
TEST(ScreenshotCommand, WritesTheCurrentFrameAndRefusesAPlaceItCannotWrite) {
  testing_support::TempFolder data;
  AutomationClient game(
      testing_support::InBuild("marulo"),
      std::vector<std::string>{"--headless", "--automation", "--data-dir", data.path().string(),
                               "--assets", testing_support::InSource("assets"), "--scene",
                               "MainScene", "--screen", "1280x720"});
  const std::string file = (data.path() / "menu.png").string();
  const Json answer = game.Request({{"cmd", "screenshot"}, {"file", file}});
  EXPECT_EQ(answer, Json({{"ok", true}, {"file", file}, {"width", 1280}, {"height", 720}}));
  const auto picture = Picture::Load(file);
  ASSERT_TRUE(picture) << "no readable PNG at " << file;
  EXPECT_EQ(picture->width(), 1280);
  EXPECT_EQ(picture->height(), 720);
  // The right size alone would also fit an empty frame; a second colour shows that something was
  // drawn.
  EXPECT_GT(picture->DistinctColours(), 1u);

  // The folder in between is not created, so the write has to fail and the error has to repeat the
  // full path.
  const std::string nowhere = (data.path() / "missing-folder" / "menu.png").string();
  const Json refused = game.Request({{"cmd", "screenshot"}, {"file", nowhere}});
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused.value("error", std::string()).find(nowhere), std::string::npos) << refused;

  EXPECT_EQ(game.Request({{"cmd", "quit"}}), Json({{"ok", true}}));
  EXPECT_EQ(game.WaitForExit(), 0);
}

}  // namespace
