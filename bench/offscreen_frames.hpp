#pragma once
// The drawn-frame loops every scene's benchmark shares: one off-screen renderer, a first
// frame that must draw, then either drawing alone or the game's step and drawing.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_game.hpp"
#include "engine/backend/sdl/offscreen_renderer.hpp"

namespace bench {

enum class FrameWork { DrawOnly, StepAndDraw };

// Times each iteration of `state` as one frame of `game` drawn off-screen at its screen
// size; a renderer that cannot draw skips the benchmark with its reason.
inline void MeasureOffscreenFrames(benchmark::State& state, engine::HeadlessGame& game,
                                   FrameWork work) {
  engine::sdl::OffscreenRenderer renderer;
  if (const engine::Done drawn = renderer.RenderFrame(); !drawn) {
    state.SkipWithError(drawn.error.c_str());
    return;
  }
  for (auto _ : state) {
    if (work == FrameWork::StepAndDraw) game.Step();
    benchmark::DoNotOptimize(renderer.RenderFrame().ok);
  }
}

}  // namespace bench
