// What the slicing puzzle's table costs to draw: "Game" drawn off-screen at 1560 x 720
// with SDL's software renderer, its pizza whole or cut three times (six pieces), alone
// and as part of a whole frame (target: under 8 ms), and its 3D triangles projected,
// lit and sorted into the draw list without pixels.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/bench_game.hpp"
#include "bench/offscreen_frames.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/drawing/draw_list.hpp"
#include "engine/platform/platform.hpp"
#include "game/slice/game.hpp"
#include "game/slice/globals.hpp"

namespace {

// "Game" on `level` with `cuts` of the pizza's designed strokes drawn.
void OpenTable(engine::HeadlessGame& game, std::int32_t level, std::int64_t cuts) {
  Globals::CURRENT_LEVEL() = level;
  game.LoadScene("Game");
  game.Step(2);
  const Game* table = Game::instance().get();
  if (!table) return;
  const auto strokes = table->DesignedScreenStrokes();
  const auto height = static_cast<float>(engine::Screen::height());
  for (std::int64_t i = 0; i < cuts && i < 4; ++i) {
    const auto& stroke = strokes[static_cast<std::size_t>(i)];
    game.Press({stroke[0].x, height - stroke[0].y});
    game.Step();
    game.Move({stroke[1].x, height - stroke[1].y});
    game.Step();
    game.Release({stroke[1].x, height - stroke[1].y});
    game.Step();
  }
  game.StepSeconds(0.3);  // the stroke's line has gone
}

void BM_SliceGameDrawOffscreen(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("slice"));
  OpenTable(game, 1, state.range(0));
  bench::MeasureOffscreenFrames(state, game, bench::FrameWork::DrawOnly);
}
BENCHMARK(BM_SliceGameDrawOffscreen)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// A whole frame of the table: the game's step, then drawing it.
void BM_SliceGameFrameOffscreen(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("slice"));
  OpenTable(game, 1, state.range(0));
  bench::MeasureOffscreenFrames(state, game, bench::FrameWork::StepAndDraw);
}
BENCHMARK(BM_SliceGameFrameOffscreen)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// The two-pizza level cut three times: the table's triangles into draw commands.
void BM_SliceGameDrawList(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("slice"));
  OpenTable(game, 6, 3);
  engine::DrawList list;
  for (auto _ : state) {
    engine::BuildDrawList(game.world(), list);
    benchmark::DoNotOptimize(list.commands.data());
  }
  std::size_t triangles = 0;
  for (const auto& command : list.commands)
    if (const auto* mesh = std::get_if<engine::DrawMesh>(&command))
      triangles += mesh->vertices.size() / 3;
  state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(BM_SliceGameDrawList)->Unit(benchmark::kMicrosecond);

}  // namespace
