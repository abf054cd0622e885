// What the engine itself costs per frame, per routine resume, per scene load and per
// preference flush.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "bench/allocation_counter.hpp"
#include "bench/bench_game.hpp"
#include "content/content.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"

namespace {

class Ticker : public engine::Component {
 public:
  // DoNotOptimize keeps the increment from being compiled away.
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

class RoutineHost : public engine::Component {
 public:
  // The loop has no end, so a routine started before the timing still waits for its next resume in
  // the timed steps.
  engine::Routine EveryFrame() {
    while (true) co_await engine::NextFrame{};
  }
  engine::Routine EveryStep() {
    while (true) co_await engine::Seconds(1.0f / 60.0f);
  }
};

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("frame"));
  game.LoadScene(bench::kEmptyScene);
  for (int i = 0; i < state.range(0); ++i)
    engine::GameObject::Create("obj" + std::to_string(i))->AddComponent<Ticker>();
  // These frames run before the timing, so the objects' first frames are not measured.
  game.Step(2);
  for (auto _ : state) game.Step();
  state.counters["objects"] = static_cast<double>(state.range(0));
}
// The run with 0 objects gives the cost of a bare frame: if it took 5 us and the run with 1000
// took 25 us, one update would cost about 20 ns.
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(0)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_RoutineResume(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("routines"));
  game.LoadScene(bench::kEmptyScene);
  auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
  // The second argument picks the kind of wait: 0 for the next frame, anything else for a time in
  // seconds.
  const bool seconds = state.range(1) != 0;
  for (int i = 0; i < state.range(0); ++i)
    (void)host->StartRoutine(seconds ? host->EveryStep() : host->EveryFrame());
  game.Step(3);  // warm: every wait list has grown to its size
  const std::size_t allocationsBefore = bench::AllocationCount();
  std::size_t resumes = 0;
  for (auto _ : state) {
    game.Step();
    // Resumes are reckoned, not observed: one per routine per step, so 10000 routines over 100
    // steps count as 1000000.
    resumes += static_cast<std::size_t>(state.range(0));
  }
  // Read before the counters below are set, because adding them can allocate too.
  const std::size_t allocations = bench::AllocationCount() - allocationsBefore;
  state.SetItemsProcessed(static_cast<std::int64_t>(resumes));
  // The inverted rate is time divided by resumes, in seconds: 10000 resumes in 1 ms give 1e-7,
  // which is 100 ns.
  state.counters["ns_per_resume"] = benchmark::Counter(
      static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["allocs_per_resume"] =
      resumes ? static_cast<double>(allocations) / static_cast<double>(resumes) : 0;
}
BENCHMARK(BM_RoutineResume)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->ArgNames({"routines", "seconds"})
    ->Unit(benchmark::kMicrosecond);

void BM_PizzaSceneLoad(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("scene"));
  // One load before the timing keeps first-time work out of the figure; each timed pass then
  // replaces a loaded scene and steps one frame.
  game.LoadScene("PizzaScene");
  for (auto _ : state) {
    game.LoadScene("PizzaScene");
    game.Step();
  }
}
BENCHMARK(BM_PizzaSceneLoad)->Unit(benchmark::kMicrosecond);

void BM_PreferenceFlush(benchmark::State& state) {
  const auto dir = bench::DataFolder("prefs");
  engine::PreferenceStore store(dir / "prefs.json");
  for (int i = 0; i < 100; ++i)
    store.SetString("key" + std::to_string(i), "value of key " + std::to_string(i));
  int round = 0;
  for (auto _ : state) {
    // Each pass gives `key0` a new value, so every Save follows a change, while the store stays at
    // 100 keys.
    store.SetInt("key0", ++round);
    benchmark::DoNotOptimize(store.Save());
  }
}
BENCHMARK(BM_PreferenceFlush)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
