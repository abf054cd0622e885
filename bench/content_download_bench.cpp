// What storing a content download would cost the game's thread if it wrote the file itself
// (the reason the downloader writes on a worker and polls), and what reading an item's tag
// back from a full download folder costs each time a caller asks whether it needs a download.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/temporary_folder.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/patcher/content_file_names.hpp"

namespace {

void BM_DurableWriteOfADownload(benchmark::State& state) {
  const bench::TemporaryFolder folder("content-download");
  const std::string bytes(static_cast<std::size_t>(state.range(0)) * 1024 * 1024, 'm');
  for (auto _ : state) {
    const engine::Done written = engine::WriteFileDurably(folder.path() / "12_KO.mp4", bytes);
    if (!written) state.SkipWithError(written.error.c_str());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(BM_DurableWriteOfADownload)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_StoredTagInAFullFolder(benchmark::State& state) {
  std::vector<std::string> names;
  for (int id = 0; id < state.range(0); ++id) {
    names.push_back(std::to_string(id) + "_KO.mp4");
    names.push_back(std::to_string(id) + "_KO_tag" + std::to_string(id) + "_.bin");
  }
  const std::string last = std::to_string(state.range(0) - 1) + "_KO";
  for (auto _ : state) benchmark::DoNotOptimize(Lumora::Util::Patcher::StoredTagsOf(names, last));
}
BENCHMARK(BM_StoredTagInAFullFolder)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
