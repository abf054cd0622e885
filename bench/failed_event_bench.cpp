// What a send of the event log costs the game's thread with a long backlog of stored
// events (adding its event, taking the stored ones it carries, handing them back after a
// failed answer), and what a rewrite of the whole failed-event file costs, which is the
// writer thread's work now and was the game thread's at every send before.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/temporary_folder.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/failed_event_file.hpp"
#include "game/services/telemetry/failed_event_store.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace {

using Lumora::Util::AnalyticsParams;
using Lumora::Util::FailedEventStore;
using Lumora::Util::LumoEventLog;

double ThreadCpuSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::vector<LumoEventLog> Backlog(std::int64_t count) {
  std::vector<LumoEventLog> events;
  events.reserve(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i)
    events.emplace_back("patcher_error", "2026-12-23 09:00:00",
                        AnalyticsParams{{"msg", "first_connection_failed"}, {"seq", i}});
  return events;
}

std::filesystem::path FileWithBacklog(const bench::TemporaryFolder& folder, std::int64_t count) {
  const auto file = folder.path() / "my_app_data" / "send_failed_event.json";
  const engine::Done written =
      engine::WriteFileDurably(file, Lumora::Util::FailedEventFileText(Backlog(count)));
  if (!written) throw std::runtime_error(written.error);
  return file;
}

// One send that the server refuses, as the sender makes it: one new event, the stored
// events that fit one request, all handed back. The backlog grows by one per send. The
// time is the game thread's processor time; wall_us is the same span by the clock.
void BM_FailedEventSendOnTheGameThread(benchmark::State& state) {
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  bench::TemporaryFolder folder("failed-event-send");
  const auto file = FileWithBacklog(folder, state.range(0));
  FailedEventStore store;
  store.Open(file);
  store.WaitUntilWritten();
  std::size_t carried = 0;
  std::int64_t sends = 0;
  double wallSeconds = 0;
  for (auto _ : state) {
    std::vector<LumoEventLog> own;
    own.emplace_back("tts", "2026-12-23 10:00:00", AnalyticsParams{{"stime", 95}});
    const double cpuStart = ThreadCpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    const std::uint64_t id = store.Add(file, std::move(own));
    double cpu = ThreadCpuSeconds() - cpuStart;
    auto wall = std::chrono::steady_clock::now() - wallStart;
    // The sender waits for the writer here, over frames: not the game thread's time.
    while (!store.IsOnDisk(id)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    const double cpuResumed = ThreadCpuSeconds();
    const auto wallResumed = std::chrono::steady_clock::now();
    const auto events = store.Take(id, Lumora::Util::LumoLogSender::storedEventBytesPerSend);
    carried += events.size();
    store.Failed(id);
    cpu += ThreadCpuSeconds() - cpuResumed;
    wall += std::chrono::steady_clock::now() - wallResumed;
    // The game thread's own work: on a busy machine the wall clock also counts the time
    // other programs had the processor, shown apart.
    state.SetIterationTime(cpu);
    wallSeconds += std::chrono::duration<double>(wall).count();
    ++sends;
  }
  state.counters["wall_us"] = 1e6 * wallSeconds / static_cast<double>(sends);
  state.counters["stored"] = static_cast<double>(state.range(0));
  state.counters["carried"] = static_cast<double>(carried) / static_cast<double>(sends);
}
BENCHMARK(BM_FailedEventSendOnTheGameThread)
    ->Arg(1000)
    ->Arg(10000)
    ->Iterations(500)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The writer's rewrite of the whole file: made from the entry texts it keeps, flushed and
// renamed into place. Off the game's thread.
void BM_FailedEventFileRewriteByTheWriter(benchmark::State& state) {
  bench::TemporaryFolder folder("failed-event-rewrite");
  const auto file = folder.path() / "send_failed_event.json";
  std::vector<std::string> entries;
  for (const LumoEventLog& event : Backlog(state.range(0)))
    entries.push_back(Lumora::Util::FailedEventEntryText(event));
  for (auto _ : state) {
    const engine::Done written =
        engine::WriteFileDurably(file, Lumora::Util::FailedEventFileTextOfEntries(entries));
    if (!written) state.SkipWithError(written.error.c_str());
  }
  state.counters["stored"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FailedEventFileRewriteByTheWriter)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

// What every send used to cost the game's thread: the whole list written as JSON and
// flushed to disk in place of the old file.
void BM_FailedEventWholeFileSaveOnTheGameThreadAsBefore(benchmark::State& state) {
  bench::TemporaryFolder folder("failed-event-old-save");
  const auto file = folder.path() / "send_failed_event.json";
  const std::vector<LumoEventLog> events = Backlog(state.range(0));
  for (auto _ : state) {
    const engine::Done written =
        engine::WriteFileDurably(file, Lumora::Util::FailedEventFileText(events));
    if (!written) state.SkipWithError(written.error.c_str());
  }
  state.counters["stored"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FailedEventWholeFileSaveOnTheGameThreadAsBefore)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
