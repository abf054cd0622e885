// What a frame of the runner costs at a high speed with bees in the air: the game's own
// work alone (target: under 0.5 ms, no allocation in a steady frame) and the whole frame
// drawn off-screen at 1560 x 720 (target: under 8 ms).
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/allocation_counter.hpp"
#include "bench/bench_game.hpp"
#include "bench/offscreen_frames.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/world.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/runner/game_bg_controller.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/obstacle_spawner.hpp"
#include "game/runner/player_obj.hpp"

namespace {

constexpr int kBees = 4;
// Where the ramps take the strip after about forty seconds of unhurt play; few runs of a
// young child get that far.
constexpr float kFastSpeed = 45;

// A run under way at a high speed: Maru cannot be hit (so it lasts), and a few bees hover
// slowly across the screen so they stay in the air while frames are measured.
bool StartFastRun(engine::HeadlessGame& game) {
  game.LoadScene("GameScene");
  game.StepSeconds(5.5);
  GameSceneController* controller = GameSceneController::Instance();
  if (!controller) return false;
  controller->DoGameGo();
  controller->playerObj->GetChild(0)->GetComponent<PlayerObj>()->boxCol->SetEnabled(false);
  auto strips = game.world().FindComponents<GameBGController>();
  if (strips.empty()) return false;
  strips.front()->moveSpeed = kFastSpeed;
  game.StepSeconds(2);
  engine::GameObject* spawner = game.world().FindByName("obstacleSpawner");
  if (!spawner) return false;
  for (int i = 0; i < kBees; ++i) {
    engine::GameObject* bee = engine::Prefabs::Instantiate("prefabs/run/flyer", spawner);
    if (!bee) return false;
    bee->transform().SetPosition({-6 + 7.0f * static_cast<float>(i), -4, 0});
  }
  game.Step();
  for (const auto& bee : spawner->children()) {
    auto* body = bee->GetComponent<engine::Rigidbody2D>();
    body->gravityScale = 0;
    body->velocity = {-0.2f, 0};
  }
  game.StepSeconds(1);
  return true;
}

engine::HostOptions LogicOnly() {
  engine::HostOptions options = bench::HeadlessOptions("runner");
  options.plugins = {};  // no drawing: the game's own work alone
  return options;
}

void BM_RunnerFrameLogic(benchmark::State& state) {
  engine::HeadlessGame game(LogicOnly());
  if (!StartFastRun(game)) {
    state.SkipWithError("the runner did not start");
    return;
  }
  GameBGController* strip = game.world().FindComponents<GameBGController>().front();
  auto* spawner = game.world().FindComponents<ObstacleSpawner>().front();
  // A steady frame is one in which no tile comes round, no bee is made or removed and no
  // speed ramp starts: those make objects, routines or their records.
  std::size_t steadyAllocations = 0, steadyFrames = 0, eventAllocations = 0, eventFrames = 0;
  for (auto _ : state) {
    const int recycles = strip->recycleCount();
    const int spawned = spawner->spawnedCount();
    const std::size_t bees = spawner->gameObject().childCount();
    const engine::RoutineId ramp = strip->speedUpRoutine.id();
    const std::size_t before = bench::AllocationCount();
    game.Step();
    const std::size_t made = bench::AllocationCount() - before;
    if (strip->recycleCount() == recycles && spawner->spawnedCount() == spawned &&
        spawner->gameObject().childCount() == bees && strip->speedUpRoutine.id() == ramp) {
      steadyAllocations += made;
      ++steadyFrames;
    } else {
      eventAllocations += made;
      ++eventFrames;
    }
  }
  state.counters["allocations_per_steady_frame"] =
      static_cast<double>(steadyAllocations) /
      static_cast<double>(std::max<std::size_t>(1, steadyFrames));
  state.counters["allocations_per_recycle_or_spawn_frame"] =
      static_cast<double>(eventAllocations) /
      static_cast<double>(std::max<std::size_t>(1, eventFrames));
  state.counters["score"] = static_cast<double>(-strip->transform().localPosition().x);
  state.counters["speed"] = game.world().FindComponents<GameBGController>().front()->moveSpeed;
}
BENCHMARK(BM_RunnerFrameLogic)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RunnerFrameOffscreen(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("runner-draw"));
  if (!StartFastRun(game)) {
    state.SkipWithError("the runner did not start");
    return;
  }
  bench::MeasureOffscreenFrames(state, game, bench::FrameWork::StepAndDraw);
}
BENCHMARK(BM_RunnerFrameOffscreen)->Unit(benchmark::kMillisecond);

}  // namespace
