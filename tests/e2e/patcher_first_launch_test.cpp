// The game program's first launch without a network, driven as a tool drives it: the title
// stops on the dialog that only offers to quit, and its OK ends the program. A launch with
// the network stores the version file, after which an offline launch goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/content_server.hpp"
#include "tests/support/env/refusing_port.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

class PatcherFirstLaunchTest : public ::testing::Test {
 protected:
  // Each call starts a new program on the same data folder and server, so a later launch finds
  // what an earlier one stored. It begins at the title, and only the probe host differs between
  // launches.
  std::unique_ptr<AutomationClient> StartGame(const std::string& probeHost) {
    return std::make_unique<AutomationClient>(
        testing_support::InBuild("marulo"),
        std::vector<std::string>{"--headless", "--automation", "--data-dir", data.path().string(),
                                 "--assets", testing_support::InSource("assets"), "--scene",
                                 "TitleScene", "--content-server", server->Url(""), "--probe-host",
                                 probeHost});
  }
  static Json State(AutomationClient& game) { return game.Request({{"cmd", "state"}}); }

  // Started before the test body runs, because StartGame needs its address.
  std::unique_ptr<testing_support::ContentServer> server = testing_support::StartContentServer();
  testing_support::TempFolder data;
};

TEST_F(PatcherFirstLaunchTest, OfflineFirstLaunchOnlyOffersToQuit) {
  auto game = StartGame(testing_support::OfflineProbeHost());
  game->Request({{"cmd", "settle"}, {"seconds", 15}});
  game->Request({{"cmd", "step"}, {"seconds", 3}});
  const Json state = State(*game);
  // The fallbacks here are the opposite of what is expected, so a key absent from the state fails
  // the check instead of passing it.
  EXPECT_EQ(state.value("patcherStopped", false), true);
  EXPECT_EQ(state.value("patcherDone", true), false);
  EXPECT_EQ(game->Request({{"cmd", "scene"}}).value("scene", ""), "TitleScene");
  // The dialog is itself JSON inside a string. Parsing without exceptions turns bad text into a
  // discarded value, which is no object, so the assertion fails and prints the state.
  const Json dialog = Json::parse(state.value("dialog", std::string("null")), nullptr, false);
  ASSERT_TRUE(dialog.is_object()) << state.dump();
  // The title must be present and empty: without one the fallback "?" would differ.
  EXPECT_EQ(dialog.value("title", "?"), "");
  EXPECT_EQ(dialog["buttons"].size(), 1U);
  EXPECT_FALSE(std::filesystem::exists(data.path() / "my_app_data" / "version_data.json"));

  // No quit command follows; the tap's own answer must announce the end, and the program then
  // exits with 0.
  const Json tap = game->Request({{"cmd", "tap"}, {"name", "DialogOkButton"}});
  EXPECT_EQ(tap.value("quitting", false), true) << tap.dump();
  EXPECT_EQ(game->WaitForExit(), 0);
}

TEST_F(PatcherFirstLaunchTest, OnlineLaunchLetsALaterOfflineLaunchGoOn) {
  {
    // The block ends the first program and its client before the second starts on the same folder.
    auto game = StartGame("127.0.0.1");
    game->Request({{"cmd", "settle"}, {"seconds", 15}});
    EXPECT_EQ(State(*game).value("patcherDone", false), true);
    EXPECT_EQ(State(*game).value("dlcCount", 0), 3);
    game->Request({{"cmd", "quit"}});
    EXPECT_EQ(game->WaitForExit(), 0);
  }
  EXPECT_TRUE(std::filesystem::exists(data.path() / "my_app_data" / "version_data.json"));
  auto game = StartGame(testing_support::OfflineProbeHost());
  game->Request({{"cmd", "settle"}, {"seconds", 15}});
  game->Request({{"cmd", "step"}, {"seconds", 1}});
  const Json state = State(*game);
  EXPECT_EQ(state.value("patcherDone", false), true) << state.dump();
  EXPECT_EQ(state.value("patcherStopped", true), false);
  // The offline launch must report the same count of 3 as the online one did.
  EXPECT_EQ(state.value("dlcCount", 0), 3);
  game->Request({{"cmd", "quit"}});
  EXPECT_EQ(game->WaitForExit(), 0);
}

}  // namespace
