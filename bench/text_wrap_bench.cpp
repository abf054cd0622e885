// What laying a text out in lines costs with the installed fonts: one word of 1k, 10k and
// 100k characters (a content server's broken alert), and normal words of the same length,
// wrapped at the alert card's 700 pixels at 34 pixels; and the whole drawing of such a text
// held to the card's message box, where it is drawn smaller and then cut with "…".
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "engine/backend/sdl/font_library.hpp"
#include "engine/backend/sdl/text_rasterizer.hpp"

namespace {

using engine::sdl::TextStyle;

std::string TextOf(std::int64_t characters, bool words) {
  std::string text;
  const std::string word = "pizza ";
  while (static_cast<std::int64_t>(text.size()) < characters) text += words ? word : "m";
  text.resize(static_cast<std::size_t>(characters));
  return text;
}

engine::sdl::FontLibrary& Fonts() {
  static engine::sdl::FontLibrary fonts;
  return fonts;
}

void BM_WrapText(benchmark::State& state) {
  const std::string text = TextOf(state.range(0), state.range(1) != 0);
  const TextStyle style{34, false, engine::Text::Align::Center, 700};
  std::size_t lines = 0;
  for (auto _ : state) {
    lines = engine::sdl::WrapText(Fonts(), text, style).size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WrapText)
    ->ArgNames({"chars", "words"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void BM_DrawTextHeldToCard(benchmark::State& state) {
  const std::string text = TextOf(state.range(0), state.range(1) != 0);
  const TextStyle style{34, false, engine::Text::Align::Center, 700, 220, 22};
  for (auto _ : state) benchmark::DoNotOptimize(engine::sdl::RasterizeText(Fonts(), text, style));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawTextHeldToCard)
    ->ArgNames({"chars", "words"})
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
