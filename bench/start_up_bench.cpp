// How long the real game program takes from process start to the main menu: the launch
// scene with its intro video, the title's start-up (version and content files from the
// local content server) and the load of the menu, run headless in automation mode. Frames
// run back to back on the headless clock, so what the game waits for in game time (the
// video's length, the title's voice and pause) costs only the work of those frames, and
// the figure is the game's own work: starting the process, opening and decoding the video,
// the HTTP exchanges, building the scenes. Counters: the seconds to the title scene, from
// the title to the menu, and the frames and game seconds it took.
#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

#include "bench/child_process.hpp"
#include "bench/local_content_server.hpp"
#include "bench/temporary_folder.hpp"

namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

using Clock = std::chrono::steady_clock;

constexpr auto kAnswerLimit = 30s;
constexpr int kFramesPerRequest = 10;
// Far past the intro's length and the title's waits, so only a start-up that never reaches
// the menu stops here.
constexpr auto kMenuLimit = 60s;

Json Request(bench::ChildProcess& game, const Json& request) {
  if (!game.WriteLine(request.dump())) throw std::runtime_error("the game stopped reading");
  const std::optional<std::string> line = game.ReadLine(kAnswerLimit);
  if (!line) throw std::runtime_error("no answer to " + request.dump());
  Json answer = Json::parse(*line, nullptr, false);
  if (!answer.is_object() || !answer.value("ok", false))
    throw std::runtime_error("refused: " + request.dump() + " -> " + *line);
  return answer;
}

struct StartUp {
  double seconds = 0;
  double toTitleSeconds = 0;
  int frames = 0;
  double gameSeconds = 0;
};

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// One run of the program from its start until a frame ends with the main menu loaded.
StartUp RunToMainMenu(const std::filesystem::path& build, const std::string& server,
                      const std::filesystem::path& dataFolder) {
  const auto start = Clock::now();
  bench::ChildProcess game(build / "marulo",
                           {"--headless", "--automation", "--data-dir", dataFolder.string(),
                            "--content-server", server, "--probe-host", "localhost"});
  // The player agreed to the terms on an earlier start; the agreement popup waits for a
  // tap that a start-up measurement does not make.
  Request(game, {{"cmd", "pref_set"}, {"key", "policy_agree"}, {"type", "int"}, {"value", 1}});
  StartUp result;
  std::string scene;
  while (scene != "MainScene") {
    if (Clock::now() - start > kMenuLimit)
      throw std::runtime_error("the main menu was not shown within " +
                               std::to_string(kMenuLimit.count()) + " s; the last scene was \"" +
                               scene + "\"");
    const Json answer = Request(game, {{"cmd", "step"}, {"frames", kFramesPerRequest}});
    scene = answer.value("scene", "");
    result.frames = answer.value("frame", 0);
    result.gameSeconds = answer.value("time", 0.0);
    if (result.toTitleSeconds == 0 && scene == "TitleScene")
      result.toTitleSeconds = SecondsSince(start);
  }
  result.seconds = SecondsSince(start);
  Request(game, {{"cmd", "quit"}});
  if (const int code = game.Finish(10s); code != 0)
    throw std::runtime_error("the game ended with code " + std::to_string(code));
  return result;
}

// Argument 0: every run starts with an empty data folder, as the first start after the
// agreement; 1: the runs share one, so the stored version and content files are there.
void BM_ProcessStartToMainMenu(benchmark::State& state) {
  const bool keepData = state.range(0) != 0;
  try {
    const std::filesystem::path build = bench::BuildFolder();
    for (const char* program : {"marulo", "content-server"}) {
      if (!std::filesystem::exists(build / program)) {
        state.SkipWithError(("no " + (build / program).string() +
                             "; build the targets marulo and content-server first")
                                .c_str());
        return;
      }
    }
    const bench::LocalContentServer server(build);
    const bench::TemporaryFolder shared("start-up");
    if (keepData) (void)RunToMainMenu(build, server.url(), shared.path());  // stores the files
    StartUp last;
    for (auto _ : state) {
      std::optional<bench::TemporaryFolder> fresh;
      if (!keepData) fresh.emplace("data");
      last = RunToMainMenu(build, server.url(), fresh ? fresh->path() : shared.path());
      state.SetIterationTime(last.seconds);
    }
    state.counters["to_title_s"] = last.toTitleSeconds;
    state.counters["title_to_menu_s"] = last.seconds - last.toTitleSeconds;
    state.counters["frames"] = last.frames;
    state.counters["game_s"] = last.gameSeconds;
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_ProcessStartToMainMenu)
    ->ArgName("stored_data")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
