// The back key in the real program, driven through its automation interface: from the
// kitchen it returns to the menu, and two presses in the menu end the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

class BackKeyProgramTest : public ::testing::Test {
 protected:
  testing_support::TempFolder data;
};

// A tap of the key; the game looks at it on every second frame only, and a release between
// two looks counts at the next one, so the tap is answered within a frame more. Returns the
// answer in which it was seen.
Json TapBackUntil(AutomationClient& game, const std::function<bool(const Json&)>& seen) {
  Json answer = game.Request({{"cmd", "key"}, {"key", "Escape"}});
  if (seen(answer)) return answer;
  answer = game.Request({{"cmd", "step"}});
  if (seen(answer)) return answer;
  ADD_FAILURE() << "the back key went unnoticed";
  return Json();
}

std::string BackKeyState(AutomationClient& game) {
  const Json state = game.Request({{"cmd", "state"}})["backKey"];
  return state.is_string() ? state.get<std::string>() : "(no watcher)";
}

std::size_t ToastCount(AutomationClient& game) {
  return game.Request({{"cmd", "toasts"}})["toasts"].size();
}

TEST_F(BackKeyProgramTest, KitchenBackToTheMenuThenTwoPressesQuit) {
  AutomationClient game(testing_support::InBuild("marulo"),
                        {"--headless", "--automation", "--data-dir", data.path().string(),
                         "--assets", testing_support::InSource("assets"), "--scene", "MainScene"});
  game.Request({{"cmd", "step"}, {"seconds", 0.5}});
  game.Request({{"cmd", "tap"}, {"name", "pizzaBtn"}});
  EXPECT_EQ(game.Request({{"cmd", "step"}})["scene"], "PizzaScene");

  TapBackUntil(game, [&](const Json&) { return BackKeyState(game) == "returning"; });
  // The menu is not there sooner than a second after the key, and is just after.
  EXPECT_EQ(game.Request({{"cmd", "step"}, {"seconds", 0.9}})["scene"], "PizzaScene");
  EXPECT_EQ(game.Request({{"cmd", "step"}, {"seconds", 0.3}})["scene"], "MainScene");
  EXPECT_EQ(BackKeyState(game), "polling");

  TapBackUntil(game, [&](const Json&) { return BackKeyState(game) == "exitWindow"; });
  EXPECT_EQ(ToastCount(game), 1u);
  const Json toast = game.Request({{"cmd", "toasts"}})["toasts"][0];
  EXPECT_NE(toast["text"], "exit_program");
  EXPECT_EQ(toast["long"], false);

  const Json last =
      TapBackUntil(game, [](const Json& answer) { return answer.value("quitting", false); });
  EXPECT_EQ(last.value("quitting", false), true);
  EXPECT_EQ(game.WaitForExit(), 0);
}

// The game's assets as they are, but for a translation table that cannot be read.
class UnreadableTranslationsTest : public BackKeyProgramTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(testing_support::InSource("assets")))
      if (entry.path().filename() != "text")
        fs::create_symlink(entry.path(), assets.path() / entry.path().filename());
    fs::create_directories(assets.path() / "text");
    std::ofstream(assets.path() / "text" / "translations.json")
        << R"({"exit_program": {"en": 1e400, "ko": "종료"}})";
  }
  testing_support::TempFolder assets;
};

TEST_F(UnreadableTranslationsTest, TheBackKeyStillOpensTheExitWindowAndQuits) {
  AutomationClient game(testing_support::InBuild("marulo"),
                        {"--headless", "--automation", "--data-dir", data.path().string(),
                         "--assets", assets.path().string(), "--scene", "MainScene"});
  game.Request({{"cmd", "step"}, {"seconds", 0.5}});
  TapBackUntil(game, [&](const Json&) { return BackKeyState(game) == "exitWindow"; });
  ASSERT_EQ(ToastCount(game), 1u);
  EXPECT_EQ(game.Request({{"cmd", "toasts"}})["toasts"][0]["text"], "exit_program")
      << "an unreadable table reads as none: the term shows its key";

  const Json last =
      TapBackUntil(game, [](const Json& answer) { return answer.value("quitting", false); });
  EXPECT_EQ(last.value("quitting", false), true);
  EXPECT_EQ(game.WaitForExit(), 0);
}

}  // namespace
