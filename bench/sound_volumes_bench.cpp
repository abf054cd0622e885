// What the grown-up's volumes cost: one frame with N playing players, each given its
// kind's mix gain by the sound manager's end-of-frame pass, and allocations per frame.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/allocation_counter.hpp"
#include "bench/bench_game.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/backend/headless/headless_game.hpp"
#include "engine/resources/resources.hpp"
#include "game/sound/lumo_sound_manager.hpp"

namespace {

// Players counts the music as the first one: the loop starts at 1, so Arg(32) adds 31 sources to
// the one PlayBGM starts.
void BM_FrameWithPlayingPlayers(benchmark::State& state) {
  engine::HeadlessGame game(bench::HeadlessOptions("volumes"));
  game.LoadScene(bench::kEmptyScene);
  auto* sound = Lumora::Util::LumoSoundManager::Instance();
  const auto clip = engine::Resources::Load<engine::AudioClip>("Sounds/bgm/kitchen_bgm");
  sound->PlayBGM(clip);
  for (int i = 1; i < state.range(0); ++i) {
    auto* player =
        engine::GameObject::Create("p" + std::to_string(i))->AddComponent<engine::AudioSource>();
    player->SetClip(clip);
    // Looping keeps each player going however many frames are timed, so the load per frame stays
    // the same.
    player->loop = true;
    player->Play();
  }
  sound->SetVolumeOf(Lumora::Util::SoundKind::Effect, 0.5f);
  // These frames run before the count is read, which keeps the players' start out of
  // allocs_per_frame.
  game.Step(3);
  const std::size_t allocationsBefore = bench::AllocationCount();
  std::size_t frames = 0;
  for (auto _ : state) {
    game.Step();
    ++frames;
  }
  state.counters["players"] = static_cast<double>(state.range(0));
  // An average over the timed frames: 50 allocations in 100 frames give 0.5.
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCount() - allocationsBefore) /
      static_cast<double>(frames);
}
BENCHMARK(BM_FrameWithPlayingPlayers)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
