// Costs that must grow with the work and not with its square: loading a scene over a full
// one, stopping many routines at once, and a frame with many routines asleep on timed
// waits, measured beside a naive loop that resumes every routine every frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_game.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/component.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"

namespace {

class Counter : public engine::Component {
 public:
  void Update() override { benchmark::DoNotOptimize(++ticks); }
  long ticks = 0;
};

// Nested scenes hang their objects in trees of this many children per parent, so that
// most objects are deep inside a root rather than roots themselves.
constexpr int kChildrenPerParent = 8;

void BuildObjects(int objects, bool nested) {
  std::vector<engine::GameObject*> parents;
  parents.reserve(static_cast<std::size_t>(objects));
  for (int i = 0; i < objects; ++i) {
    engine::GameObject* parent =
        nested && i > 0 ? parents[static_cast<std::size_t>((i - 1) / kChildrenPerParent)] : nullptr;
    engine::GameObject* object = engine::GameObject::Create("object" + std::to_string(i), parent);
    object->AddComponent<Counter>();
    parents.push_back(object);
  }
}

std::string SceneName(int objects, bool nested) {
  return "ScalingBench." + std::to_string(objects) + (nested ? ".nested" : ".flat");
}

// Each round replaces a full scene with an equal one and runs its first frame: the old
// scene's teardown, the new one's build and hooks, and one update of every object.
void SceneLoad(benchmark::State& state, int objects, bool nested) {
  engine::HeadlessGame game(bench::HeadlessOptions("scene-load"));
  const std::string scene = SceneName(objects, nested);
  engine::SceneManager::Register(scene, [objects, nested] { BuildObjects(objects, nested); });
  game.LoadScene(scene);
  game.Step();
  for (auto _ : state) {
    game.LoadScene(scene);
    game.Step();
  }
  state.counters["per_object"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * objects,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  game.LoadScene(bench::kEmptyScene);
}

class RoutineHost : public engine::Component {
 public:
  engine::Routine Forever() {
    while (true) co_await engine::NextFrame{};
  }

  // Asleep on game time: first until its turn in the round, then for a whole round.
  engine::Routine Sleeper(int phaseFrames, int roundFrames) {
    co_await engine::Seconds(static_cast<float>(phaseFrames) / 60.0f);
    while (true) {
      benchmark::DoNotOptimize(++wakes);
      co_await engine::Seconds(static_cast<float>(roundFrames) / 60.0f);
    }
  }

  // The same wakes, found the naive way: every routine looks at the clock every frame.
  engine::Routine Poller(int phaseFrames, int roundFrames) {
    double due = engine::Time::time() + static_cast<double>(phaseFrames) / 60.0;
    while (true) {
      co_await engine::NextFrame{};
      if (engine::Time::time() + 1e-9 < due) continue;
      benchmark::DoNotOptimize(++wakes);
      due += static_cast<double>(roundFrames) / 60.0;
    }
  }

  long wakes = 0;
};

// All routines of one component stopped at once, as deactivating its object does.
void BM_StopRoutines(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("stop-routines"));
  game.LoadScene(bench::kEmptyScene);
  auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
  for (auto _ : state) {
    state.PauseTiming();
    for (std::int64_t i = 0; i < state.range(0); ++i) (void)host->StartRoutine(host->Forever());
    state.ResumeTiming();
    host->StopAllRoutines();
  }
  state.counters["per_routine"] =
      benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StopRoutines)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Rounds of 100 frames: with 10,000 routines, 100 of them wake in each frame.
constexpr int kRoundFrames = 100;

template <bool kNaive>
void WakingRoutines(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions(kNaive ? "naive-resume" : "sleeping"));
  game.LoadScene(bench::kEmptyScene);
  auto* host = engine::GameObject::Create("host")->AddComponent<RoutineHost>();
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    const int phase = static_cast<int>(i % kRoundFrames) + 1;
    (void)host->StartRoutine(kNaive ? host->Poller(phase, kRoundFrames)
                                    : host->Sleeper(phase, kRoundFrames));
  }
  game.Step(2 * kRoundFrames);  // warm: every routine has woken at least once
  const long wakesBefore = host->wakes;
  for (auto _ : state) game.Step();
  state.counters["wakes_per_frame"] =
      static_cast<double>(host->wakes - wakesBefore) / static_cast<double>(state.iterations());
}

void BM_SleepingRoutines(benchmark::State& state) { WakingRoutines<false>(state); }
void BM_NaiveResumeAll(benchmark::State& state) { WakingRoutines<true>(state); }
BENCHMARK(BM_SleepingRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NaiveResumeAll)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Registered by hand so that flat and nested scenes of each size sit side by side.
const bool kSceneLoadsRegistered = [] {
  for (int objects : {100, 1000, 10000, 30000})
    for (bool nested : {false, true})
      benchmark::RegisterBenchmark(
          ("BM_SceneLoad/" + std::to_string(objects) + (nested ? "/nested" : "/flat")).c_str(),
          [objects, nested](benchmark::State& state) { SceneLoad(state, objects, nested); })
          ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
