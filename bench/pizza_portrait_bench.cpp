// What drawing the child's pizza as a picture costs: the oven does it once as the pizza
// goes in and the ending once more for the album, each inside one frame. Measured on the
// kitchen's own pizza, painted all over and carrying twelve toppings, and the PNG that the
// album writes of it.
#include <benchmark/benchmark.h>

#include "bench/bench_game.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/paint/paint_surface.hpp"
#include "engine/resources/png_codec.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/kitchen/pizza_portrait.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/topping_catalog.hpp"

namespace {

class PortraitBench {
 public:
  PortraitBench() : game_(bench::HeadlessOptions("portrait")) {
    game_.LoadScene("PizzaScene");
    game_.StepSeconds(1);
    // On to the toppings, where the pizza shows, as the oven finds it.
    for (int step = 0; step < 3 && PizzaSceneManager::Instance(); ++step) {
      PizzaSceneManager::Instance()->DoNextStep();
      game_.StepSeconds(1);
    }
    pizza = PizzaSceneManager::Instance()->pizzaObj.get();
    // Sauce all over the dough.
    auto* surface = pizza->GetComponent<engine::PaintSurface>();
    engine::PaintCanvas& sauce = surface->canvas();
    const float middle = static_cast<float>(sauce.width()) / 2, reach = middle * 0.88f;
    for (int y = 0; y < sauce.height(); ++y)
      for (int x = 0; x < sauce.width(); ++x) {
        const float dx = static_cast<float>(x) - middle, dy = static_cast<float>(y) - middle;
        if (dx * dx + dy * dy < reach * reach) sauce.row(y)[x] = {255, 93, 43, 255};
      }
    sauce.MarkChanged(sauce.bounds());
    // One of each topping, spread around the middle.
    int k = 0;
    for (const ToppingInfo& topping : ToppingCatalog()) {
      engine::GameObject* piece = engine::Prefabs::Instantiate(ToppingTemplatePath(topping), pizza);
      if (piece)
        piece->transform().SetLocalPosition(
            {static_cast<float>((k % 4) * 80 - 120), static_cast<float>((k / 4) * 80 - 80), 0});
      ++k;
    }
    game_.Step();
  }
  engine::GameObject* pizza = nullptr;

 private:
  engine::HeadlessGame game_;
};

void BM_ComposeThePizza(benchmark::State& state) {
  PortraitBench bench;
  for (auto _ : state) {
    engine::RgbaPicture picture =
        ComposePizzaPicture(*bench.pizza, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(picture.pixels.data());
  }
}
// 320: the oven's window; 512: the album's page.
BENCHMARK(BM_ComposeThePizza)->Arg(512)->Arg(320)->Unit(benchmark::kMillisecond);

void BM_EncodeThePizzaAsPng(benchmark::State& state) {
  PortraitBench bench;
  const engine::RgbaPicture picture = ComposePizzaPicture(*bench.pizza, PizzaPortrait::kSide);
  std::size_t bytes = 0;
  for (auto _ : state) {
    auto png = engine::EncodePng(picture);
    bytes = png ? png.value->size() : 0;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["png_bytes"] = static_cast<double>(bytes);
  // How much of the square the pizza covers at each size: a check that it was drawn.
  for (int side : {320, 512}) {
    const engine::RgbaPicture p = ComposePizzaPicture(*bench.pizza, side);
    std::size_t covered = 0;
    for (std::size_t i = 3; i < p.pixels.size(); i += 4) covered += p.pixels[i] > 0;
    state.counters["c" + std::to_string(side)] = static_cast<double>(covered) / (side * side);
  }
}
BENCHMARK(BM_EncodeThePizzaAsPng)->Unit(benchmark::kMillisecond);

}  // namespace
