// Feeds arbitrary bytes to the WAV reader, as the game reads its sound files: it must
// give a clip or refuse with a reason, never read past the bytes it has, agree with the
// header-only length reader on every file, and a clip it gives must be written and read
// back sample for sample.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "engine/resources/wav_file.hpp"
#include "tests/fuzz/support/scratch_folder.hpp"

namespace {

namespace fs = std::filesystem;

// The length reader reads from a file, in the run's own scratch folder.
const fs::path& ScratchFile() {
  static const fs::path file = fuzz_support::ScratchFolder() / "input.wav";
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  const auto read = engine::ReadWavBytes(bytes);
  if (read.value.has_value() == !read.error.empty()) std::abort();
  const auto& clip = read.value;

  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const auto length = engine::ReadWavLength(ScratchFile()).value;
  if (length.has_value() != clip.has_value()) std::abort();
  if (!clip) return 0;

  if (clip->channels != 1 && clip->channels != 2) std::abort();
  if (clip->sampleRate <= 0) std::abort();
  if (clip->samples.size() % static_cast<std::size_t>(clip->channels) != 0) std::abort();
  if (*length != clip->LengthSeconds()) std::abort();

  const auto encoded = engine::EncodeWav(*clip);
  if (!encoded || encoded.value->empty()) std::abort();
  const auto again = engine::ReadWavBytes(*encoded.value).value;
  if (!again || again->sampleRate != clip->sampleRate || again->channels != clip->channels ||
      again->samples != clip->samples)
    std::abort();
  return 0;
}
