// What drawing costs: the pizza kitchen drawn off-screen at 1560 x 720 with SDL's
// software renderer, alone and as part of a whole frame (target: under 8 ms), and on the
// screens of the simulated devices (a tablet's frame within a quarter of the phone's).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "bench/bench_game.hpp"
#include "bench/offscreen_frames.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/log.hpp"
#include "engine/drawing/draw_list.hpp"
#include "engine/platform/platform.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"

namespace {

// The kitchen moved on by `steps` (0: mixing, 3: toppings, the busiest picture).
void OpenKitchen(engine::HeadlessGame& game, std::int64_t steps) {
  game.LoadScene("PizzaScene");
  game.StepSeconds(1);
  for (std::int64_t i = 0; i < steps && PizzaSceneManager::Instance(); ++i) {
    PizzaSceneManager::Instance()->DoNextStep();
    game.StepSeconds(1);
  }
}

void BM_PizzaSceneDrawOffscreen(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("render"));
  OpenKitchen(game, state.range(0));
  bench::MeasureOffscreenFrames(state, game, bench::FrameWork::DrawOnly);
}
BENCHMARK(BM_PizzaSceneDrawOffscreen)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// The kitchen's toppings step drawn on a device's own screen: 0 the 20:9 phone
// (2400 x 1080), 1 the 4:3 tablet (2048 x 1536), 2 the 16:10 tablet (2560 x 1600).
void BM_PizzaSceneDrawOnDevice(benchmark::State& state) {
  constexpr const char* kDevices[] = {"en_phone", "ko_tablet_4x3", "ko_tablet"};
  const char* device = kDevices[state.range(0)];
  engine::HeadlessGame game(bench::HeadlessOptions(std::string("render-") + device, device));
  OpenKitchen(game, 3);
  state.SetLabel(device);
  state.counters["width"] = engine::Screen::width();
  state.counters["height"] = engine::Screen::height();
  bench::MeasureOffscreenFrames(state, game, bench::FrameWork::DrawOnly);
}
BENCHMARK(BM_PizzaSceneDrawOnDevice)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// A whole frame of the kitchen: the game's step, then drawing it.
void BM_PizzaSceneFrameOffscreen(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("render"));
  OpenKitchen(game, state.range(0));
  bench::MeasureOffscreenFrames(state, game, bench::FrameWork::StepAndDraw);
}
BENCHMARK(BM_PizzaSceneFrameOffscreen)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// Walking the scene into draw commands, without any pixels.
void BM_PizzaSceneDrawList(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("render"));
  OpenKitchen(game, 3);
  engine::DrawList list;
  for (auto _ : state) {
    engine::BuildDrawList(game.world(), list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_PizzaSceneDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
