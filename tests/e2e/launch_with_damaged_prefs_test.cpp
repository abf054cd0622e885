// The program started on a preference file with one entry it cannot read, as a tool
// drives it: the terms agreement stored beside that entry still counts, so the start goes
// from the intro to the title without asking again, and the entry is kept beside the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

TEST(LaunchWithDamagedPrefs, AnUnreadableEntryDoesNotCostTheAgreement) {
  testing_support::TempFolder data;
  const std::string badEntry = R"("music_volume": {"type": "float", "value": 1e400})";
  std::ofstream(data.path() / "prefs.json", std::ios::binary)
      << "{\"format\": 1, \"values\": {\n  " << badEntry
      << ",\n  \"policy_agree\": {\"type\": \"int\", \"value\": 1}\n}}\n";

  AutomationClient game(testing_support::InBuild("marulo"),
                        {"--headless", "--automation", "--data-dir", data.path().string(),
                         "--assets", testing_support::InSource("assets")});
  bool asked = false;
  bool titled = false;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!titled && std::chrono::steady_clock::now() < end) {
    asked = asked || !game.Request({{"cmd", "state"}}).value("policyChecks", Json()).is_null();
    titled = game.Request({{"cmd", "scene"}}).value("scene", "") == "TitleScene";
    game.Request({{"cmd", "step"}, {"frames", 3}});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(titled) << "the start never reached the title";
  EXPECT_FALSE(asked) << "the terms agreement was asked again";
  const Json prefs = game.Request({{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs["policy_agree"]["value"], 1) << prefs.dump();
  EXPECT_FALSE(prefs.contains("music_volume")) << prefs.dump();
  game.Request({{"cmd", "quit"}});
  EXPECT_EQ(game.WaitForExit(), 0);

  std::string kept;
  for (const auto& entry : std::filesystem::directory_iterator(data.path()))
    if (entry.path().filename().string().starts_with("prefs.json.skipped-")) {
      std::ifstream in(entry.path(), std::ios::binary);
      kept.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  EXPECT_NE(kept.find(badEntry), std::string::npos) << "the entry was not kept: " << kept;
}

}  // namespace
