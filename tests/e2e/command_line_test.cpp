// The program started as a person starts it from a terminal: asking for help, misspelling
// an option, or with no display to open a window on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/env/test_paths.hpp"

namespace {

struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Runs the game with `arguments` (shell words) in a clean environment without a display.
ProgramRun RunGame(const std::string& arguments) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("marulo-cli-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                              testing_support::BinaryDir().string() + "/marulo " + arguments +
                              " --data-dir " + (dir / "data").string() + " >" +
                              (dir / "out").string() + " 2>" + (dir / "err").string() +
                              " </dev/null";
  const int status = std::system(command.c_str());
  ProgramRun run;
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  run.out = ReadAll(dir / "out");
  run.err = ReadAll(dir / "err");
  std::filesystem::remove_all(dir);
  return run;
}

TEST(CommandLine, HelpListsTheEnginesAndTheGamesOptions) {
  for (const char* ask : {"--help", "-h", "--headless --help"}) {
    SCOPED_TRACE(ask);
    const ProgramRun run = RunGame(ask);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--data-dir", "--screen", "--content-server",
                               "--fullscreen", "--skip-intro", "--device"})
      EXPECT_NE(run.out.find(option), std::string::npos) << option << " in\n" << run.out;
    EXPECT_EQ(run.err, "");
  }
}

TEST(CommandLine, AMistakeIsAnErrorWithTheUsage) {
  struct Case {
    const char* arguments;
    const char* says;
  };
  const Case cases[] = {
      {"--headless --frmes 3", "unknown option: --frmes"},
      {"--headless --frames", "--frames needs a number"},
      {"--headless --content-server", "--content-server needs URL"},
      {"--headless --skip-intro now", "unexpected argument: now"},
      {"stray", "unexpected argument: stray"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err.find(c.says), 0u) << run.err;
    EXPECT_NE(run.err.find("usage: marulo"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(CommandLine, NoDisplayIsOneClearLineAndExitOne) {
  const ProgramRun run = RunGame("--frames 1");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
  // Headless runs need no display at all.
  EXPECT_EQ(RunGame("--headless --frames 2 --skip-intro --mute-event-log").exitCode, 0);
}

TEST(CommandLine, AnUnknownSceneIsAUsageErrorThatListsTheScenes) {
  const ProgramRun run = RunGame("--headless --frames 2 --scene NoSuchScene");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("\"NoSuchScene\""), std::string::npos) << run.err;
  for (const char* scene : {"MainScene", "GameScene", "Menu"})
    EXPECT_NE(run.err.find(scene), std::string::npos) << scene << " in\n" << run.err;
  EXPECT_EQ(RunGame("--headless --frames 2 --scene Menu").exitCode, 0);
}

}  // namespace
