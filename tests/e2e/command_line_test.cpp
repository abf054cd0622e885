// The program started as a person starts it from a terminal: asking for help, misspelling
// an option, or with no display to open a window on.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

// The tests here judge the program by what a shell sees: its exit code, its output and its error
// output. RunGame writes the input to a file, runs the program through the shell with the streams
// redirected to files, and reads them back into this struct once it has ended. It therefore blocks
// until the program ends, so a test that needs two games at once holds the first through
// AutomationClient. A Launch adds environment words, input or a lasting data folder where the
// clean defaults are not enough.
struct ProgramRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// A file that cannot be opened reads as empty text, so a check on its content fails instead of the
// read throwing.
std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Launch {
  std::string environment;        // words for env: "LANG=ko_KR.UTF-8"
  std::string input;              // the program's standard input
  std::filesystem::path dataDir;  // empty: a folder of its own
};

// Runs the game with `arguments` (shell words) in a clean environment without a display and
// without a locale, as `launch` adds.
ProgramRun RunGame(const std::string& arguments, const Launch& launch = {}) {
  // The process id keeps test processes that run side by side apart. Calls within one process
  // share the name, which works because each call removes the folder before it returns.
  const auto dir =
      std::filesystem::temp_directory_path() / ("marulo-cli-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The stream closes at the end of the statement, so the shell finds the whole input. With a file
  // as standard input the program meets the end of input after the last line, which ends an
  // automation run without a "quit".
  std::ofstream(dir / "in") << launch.input;
  // The default folder lies inside the one removed below, so each such run starts with no saved
  // data. A folder named by the caller is left for the caller to remove.
  const std::filesystem::path data = launch.dataDir.empty() ? dir / "data" : launch.dataDir;
  // env first drops the variables and then applies its assignments, so a LANG or DISPLAY given in
  // the launch still takes effect. The words are not quoted: the shell splits the arguments at
  // spaces, and a path with a space in it would break the command.
  const std::string command =
      "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u LC_ALL -u LC_MESSAGES -u LANG " +
      launch.environment + " " + testing_support::BinaryDir().string() + "/marulo " + arguments +
      " --data-dir " + data.string() + " >" + (dir / "out").string() + " 2>" +
      (dir / "err").string() + " <" + (dir / "in").string();
  const int status = std::system(command.c_str());
  ProgramRun run;
  // The status from system() is a wait status, not the exit code, and has to be unpacked. If the
  // command did not exit normally, the code stays -1, which no test expects.
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  // Both files must be read before the folder is removed.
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
    // Help that was asked for is ordinary output, so the error stream stays empty; after a mistake
    // it is the other way round.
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
      {"--headless --frames 1 --lang kr", "--lang kr: not a language code"},
      {"--headless --frames 1 --lang korean", "--lang korean: not a language code"},
      {"--headless --frames 1 --country K1", "--country K1: not a country code"},
      {"--headless", "--headless runs without a window: add --automation"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const ProgramRun run = RunGame(c.arguments);
    EXPECT_EQ(run.exitCode, 2);
    // Position 0 means that the error output begins with the message, so the reason stands above
    // the usage and nothing comes before it.
    EXPECT_EQ(run.err.find(c.says), 0u) << run.err;
    EXPECT_NE(run.err.find("usage: marulo"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(CommandLine, NoDisplayIsOneClearLineAndExitOne) {
  const ProgramRun run = RunGame("--frames 1");
  EXPECT_EQ(run.exitCode, 1);
  // One newline in the whole error output means exactly one finished line, without a usage text or
  // a second message.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("display"), std::string::npos) << run.err;
  // A display that is named but cannot be opened is the same one line, at once: never a
  // game running with no window anyone can see.
  Launch unreachable;
  // RunGame removes the caller's own DISPLAY first, so this value is the only one the program
  // sees.
  unreachable.environment = "DISPLAY=:97";
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun named = RunGame("--frames 600", unreachable);
  // 600 frames at 60 a second would last ten seconds, so a game that played on without a window
  // would go past the two-second limit.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(named.exitCode, 1);
  EXPECT_EQ(std::count(named.err.begin(), named.err.end(), '\n'), 1) << named.err;
  EXPECT_NE(named.err.find("DISPLAY=:97"), std::string::npos) << named.err;
  // Headless runs need no display at all.
  EXPECT_EQ(RunGame("--headless --frames 2 --skip-intro --mute-event-log").exitCode, 0);
}

TEST(CommandLine, AnUnknownSceneIsAUsageErrorThatListsTheScenes) {
  const ProgramRun run = RunGame("--headless --frames 2 --scene NoSuchScene");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("\"NoSuchScene\""), std::string::npos) << run.err;
  // The message must name scenes that do exist, so that the user can pick one; the last run then
  // shows that a listed name works.
  for (const char* scene : {"MainScene", "GameScene", "Menu"})
    EXPECT_NE(run.err.find(scene), std::string::npos) << scene << " in\n" << run.err;
  EXPECT_EQ(RunGame("--headless --frames 2 --scene Menu").exitCode, 0);
}

TEST(CommandLine, VersionAnswersTheGamesNameAndVersion) {
  const ProgramRun run = RunGame("--version");
  EXPECT_EQ(run.exitCode, 0);
  // Searching backwards from position 0 can match only at the very start, so this asks whether the
  // output begins with the name and a space.
  EXPECT_EQ(run.out.rfind("marulo ", 0), 0u) << run.out;
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_EQ(run.err, "");
}

// The desktop's locale chooses the language and country; the command line comes first.
TEST(CommandLine, TheLocaleNamesTheLanguageUnlessTheCommandLineDoes) {
  // The second case shows that LC_ALL wins over LANG, the third that the options win over the
  // locale, and the last that the plain C locale falls back to English and US.
  struct Case {
    const char* environment;
    const char* arguments;
    const char* language;
    const char* country;
  } cases[] = {
      {"LANG=ko_KR.UTF-8", "", "Korean", "KR"},
      {"LANG=ko_KR.UTF-8 LC_ALL=pt_BR.UTF-8", "", "Portuguese", "BR"},
      {"LANG=ko_KR.UTF-8", "--lang es --country MX", "Spanish", "MX"},
      {"LANG=C.UTF-8", "", "English", "US"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " " + c.arguments);
    Launch launch;
    launch.environment = c.environment;
    // One request is enough: the program answers it, meets the end of its input and exits with 0.
    launch.input = "{\"cmd\":\"state\"}\n";
    const ProgramRun run =
        RunGame(std::string("--automation --scene MainScene ") + c.arguments, launch);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The quotes are part of the search, so the whole value has to match, not just a piece of a
    // longer one.
    EXPECT_NE(run.out.find(std::string("\"systemLanguage\":\"") + c.language + "\""),
              std::string::npos)
        << run.out.substr(0, 300);
    EXPECT_NE(run.out.find(std::string("\"countryCode\":\"") + c.country + "\""), std::string::npos)
        << run.out.substr(0, 300);
  }
}

// One data folder, one game: a second one says so and leaves the first one's data alone.
TEST(CommandLine, ASecondGameOnTheSameDataFolderStopsWithExitThree) {
  // This folder is separate from the one RunGame makes and removes, because it has to last through
  // several runs and both games must share it.
  const auto data =
      std::filesystem::temp_directory_path() / ("marulo-cli-lock-" + std::to_string(::getpid()));
  // Leftovers from an earlier run that broke off under the same process id would spoil the result.
  std::filesystem::remove_all(data);
  testing_support::AutomationClient first(
      testing_support::InBuild("marulo"),
      {"--automation", "--data-dir", data.string(), "--scene", "MainScene"});
  // The answer proves that the first game is up and holds the folder before the second one starts.
  // The value it sets is also what the second game must leave unharmed.
  ASSERT_EQ(first.Request({{"cmd", "pref_set"}, {"key", "kept"}, {"type", "int"}, {"value", 7}})
                .value("ok", false),
            true);
  Launch onTheSameFolder;
  onTheSameFolder.dataDir = data;
  const ProgramRun second = RunGame("--headless --frames 30", onTheSameFolder);
  EXPECT_EQ(second.exitCode, 3);
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  EXPECT_NE(second.err.find("already playing"), std::string::npos) << second.err;
  first.Request({{"cmd", "quit"}});
  // Waiting for the exit matters: only then is the preference file final and the folder free for
  // the next run.
  EXPECT_EQ(first.WaitForExit(), 0);
  // The first game's preference is in the file, so the refused second start did not cost it its
  // data.
  EXPECT_NE(ReadAll(data / "prefs.json").find("\"kept\""), std::string::npos);
  // Once the first has ended, the folder is free again.
  EXPECT_EQ(RunGame("--headless --frames 2", onTheSameFolder).exitCode, 0);
  std::filesystem::remove_all(data);
}

// Every line goes to marulo.log in the data folder; the terminal has warnings only, or every
// line with --verbose.
TEST(CommandLine, TheLogFileHasEveryLineAndVerboseShowsThemToo) {
  const auto data =
      std::filesystem::temp_directory_path() / ("marulo-cli-log-" + std::to_string(::getpid()));
  std::filesystem::remove_all(data);
  Launch inData;
  inData.dataDir = data;
  const ProgramRun quiet = RunGame("--headless --frames 5 --mute-event-log", inData);
  EXPECT_EQ(quiet.exitCode, 0);
  // The quiet run must show no info line on the terminal, while the file checked next does have
  // them.
  EXPECT_EQ(quiet.err.find("[info]"), std::string::npos) << quiet.err;
  // The log is read before the verbose run, because its size now is the measure for the growth
  // checked at the end.
  const std::string kept = ReadAll(data / "marulo.log");
  EXPECT_NE(kept.find("[info] Marulo "), std::string::npos) << kept;
  const ProgramRun verbose = RunGame("--headless --frames 5 --mute-event-log --verbose", inData);
  EXPECT_EQ(verbose.exitCode, 0);
  EXPECT_NE(verbose.err.find("[info] Marulo "), std::string::npos) << verbose.err;
  EXPECT_GT(ReadAll(data / "marulo.log").size(), kept.size()) << "the second run adds to it";
  std::filesystem::remove_all(data);
}

}  // namespace
