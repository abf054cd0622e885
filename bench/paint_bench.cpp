// What finger painting costs: one frame of a stroke (stamping the brush along the
// finger's movement in that frame, then handing the changed rows to the texture upload)
// and the undo of one stroke, on the kitchen's 512 x 512 sauce canvas.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/bench_game.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/log.hpp"
#include "engine/paint/paint_surface.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

using engine::PaintSurface;
using engine::Rgba8;
using engine::Vec2;

// A headless game holding one paint surface set up as the kitchen sets up the pizza.
class PaintBench {
 public:
  PaintBench() : game_(bench::HeadlessOptions("paint")) {
    game_.LoadScene(bench::kEmptyScene);
    engine::GameObject* canvas = engine::GameObject::Create("BenchCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::GameObject* board = engine::GameObject::Create("Board", canvas);
    board->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {420, 420});
    auto* controller = board->AddComponent<engine::PaintController>();
    controller->brush().SetSize(64);
    controller->brush().SetColor({255, 93, 43, 255});
    surface = board->AddComponent<PaintSurface>();
    surface->controller = controller;
    surface->LimitToDisc({0.5f, 0.5f}, 0.44f);
    game_.Step();
  }

  // What a renderer does with a changed canvas: copy the dirty rows out, mark uploaded.
  void Upload() {
    engine::PaintCanvas& c = surface->canvas();
    const engine::PixelRect d = c.dirtyRect();
    if (d.empty()) return;
    staging_.resize(static_cast<std::size_t>(d.width) * static_cast<std::size_t>(d.height));
    for (int y = 0; y < d.height; ++y)
      std::memcpy(staging_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(d.width),
                  c.row(d.y + y) + d.x, static_cast<std::size_t>(d.width) * sizeof(Rgba8));
    benchmark::DoNotOptimize(staging_.data());
    c.MarkUploaded();
  }

  PaintSurface* surface = nullptr;

 private:
  engine::HeadlessGame game_;
  std::vector<Rgba8> staging_;
};

// A point on a loop over the pizza, `travelled` canvas pixels along it.
Vec2 OnLoop(float travelled) {
  constexpr float kRadius = 160;
  const float angle = travelled / kRadius;
  return {256 + kRadius * std::cos(angle), 256 + kRadius * std::sin(angle * 2) * 0.6f};
}

// One frame of painting with the finger moving `range(0)` canvas pixels in that frame.
// Every loop round starts a fresh stroke on a clean canvas (not timed), so each frame
// paints onto sauce-free dough, the dearest case.
void BM_PaintStrokeFrame(benchmark::State& state) {
  PaintBench bench;
  const auto step = static_cast<float>(state.range(0));
  const int framesPerRound = static_cast<int>(1000 / step);
  int frame = framesPerRound;
  float travelled = 0;
  for (auto _ : state) {
    if (frame == framesPerRound) {
      state.PauseTiming();
      bench.surface->EndStroke();
      bench.surface->ClearCanvas();
      bench.Upload();
      travelled = 0;
      bench.surface->BeginStroke(OnLoop(0));
      frame = 0;
      state.ResumeTiming();
    }
    travelled += step;
    bench.surface->ContinueStroke(OnLoop(travelled));
    bench.Upload();
    ++frame;
  }
  state.counters["canvas_px"] = 512;
  state.counters["brush_px"] = 64;
}
BENCHMARK(BM_PaintStrokeFrame)->Arg(16)->Arg(64)->Arg(200)->Unit(benchmark::kMicrosecond);

// Undo of one stroke, then its redo, alternately (both swap the same tiles); with a
// finger-sized stroke across the pizza (range 0) and one covering the whole pizza (1).
void BM_PaintUndoStroke(benchmark::State& state) {
  PaintBench bench;
  PaintSurface& s = *bench.surface;
  if (state.range(0) == 0) {
    s.BeginStroke({60, 150});
    for (float t = 0; t <= 1; t += 0.05f) s.ContinueStroke({60 + 390 * t, 150 + 200 * t * t});
  } else {
    engine::PaintBrush& brush = s.controller->brush();
    brush.SetSize(600);
    s.BeginStroke({256, 256});
  }
  s.EndStroke();
  bench.Upload();
  state.counters["tiles"] = static_cast<double>(s.history().bytes()) / (32 * 32 * 4);
  for (auto _ : state) {
    if (s.CanUndo()) {
      s.Undo();
    } else {
      s.Redo();
    }
    bench.Upload();
  }
}
BENCHMARK(BM_PaintUndoStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
