// Feeds arbitrary bytes to the WAV reader, as the game reads its sound files: it must
// give a clip or refuse with a reason, never read past the bytes it has, agree with the
// header-only length reader on every file, and a clip it gives must be written and read
// back sample for sample.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "engine/resources/wav_file.hpp"

namespace {

namespace fs = std::filesystem;

// The length reader reads from a file; in memory where there is such a folder.
const fs::path& ScratchFile() {
  static const fs::path file = [] {
    const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    return base / ("marulo-wav-fuzz-" + std::to_string(::getpid()) + ".wav");
  }();
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto bytes = std::as_bytes(std::span(data, size));
  std::string error;
  const auto clip = engine::ReadWavBytes(bytes, &error);
  if (clip.has_value() == !error.empty()) std::abort();

  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::string lengthError;
  const auto length = engine::ReadWavLength(ScratchFile(), &lengthError);
  if (length.has_value() != clip.has_value()) std::abort();
  if (!clip) return 0;

  if (clip->channels != 1 && clip->channels != 2) std::abort();
  if (clip->sampleRate <= 0) std::abort();
  if (clip->samples.size() % static_cast<std::size_t>(clip->channels) != 0) std::abort();
  if (*length != clip->LengthSeconds()) std::abort();

  std::string encodeError;
  const auto encoded = engine::EncodeWav(*clip, &encodeError);
  if (encoded.empty()) std::abort();
  const auto again = engine::ReadWavBytes(encoded);
  if (!again || again->sampleRate != clip->sampleRate || again->channels != clip->channels ||
      again->samples != clip->samples)
    std::abort();
  return 0;
}
