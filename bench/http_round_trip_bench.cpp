// What one HTTP GET costs the game against the local content server, as a routine sees
// it: from the request to the first frame that finds it done, with frames run back to back
// (no 1/60 s pacing), so the figure is the network exchange plus at most one frame.
// Second argument 0: the client keeps the connection open between requests, as the game's
// do; 1: every request asks for its connection to be closed, so each one connects anew.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <string>

#include "bench/bench_game.hpp"
#include "bench/child_process.hpp"
#include "bench/local_content_server.hpp"
#include "bench/temporary_folder.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/log.hpp"
#include "engine/net/http_request.hpp"

namespace {

struct Resource {
  const char* what;
  const char* path;
};
// A small JSON answer, a larger one, and a picture.
constexpr std::array<Resource, 3> kResources = {{
    {"version file", "/app/version/marulo_pizza_google_phone"},
    {"content list", "/list/marulo_pizza_google.json"},
    {"popup picture", "/popup/welcome.png"},
}};

void BM_HttpGetRoundTrip(benchmark::State& state) {
  const Resource& resource = kResources.at(static_cast<std::size_t>(state.range(0)));
  const bool newConnection = state.range(1) != 0;
  engine::HttpHeaders headers;
  if (newConnection) headers.emplace_back("Connection", "close");
  const std::filesystem::path build = bench::BuildFolder();
  if (!std::filesystem::exists(build / "content-server")) {
    state.SkipWithError(
        ("no " + (build / "content-server").string() + "; build the target content-server first")
            .c_str());
    return;
  }
  try {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    const bench::LocalContentServer server(build);
    const bench::TemporaryFolder data("http");
    engine::LaunchOptions options;
    options.headless = true;
    options.dataDir = data.path();
    std::int64_t frames = 0;
    std::int64_t bytes = 0;
    engine::HeadlessGame game(bench::HeadlessHost(options));
    const std::string url = server.url() + resource.path;
    for (auto _ : state) {
      const auto request = engine::HttpRequest::Get(url, headers);
      while (!request->isDone()) {
        game.Step();
        ++frames;
      }
      if (!request->succeeded()) {
        state.SkipWithError((url + ": " + request->error()).c_str());
        break;
      }
      bytes += static_cast<std::int64_t>(request->body().size());
    }
    state.SetLabel(std::string(resource.what) + (newConnection ? ", new connection" : ""));
    state.SetBytesProcessed(bytes);
    state.counters["frames_per_get"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
  }
}
BENCHMARK(BM_HttpGetRoundTrip)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(kResources.size()) - 1, 1),
                   {0, 1}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
