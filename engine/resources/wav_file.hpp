#pragma once
// WAV sound files: reading RIFF/WAVE files into 16-bit PCM clips, and writing clips back
// as plain 16-bit PCM files.
//
// Read: PCM 8-bit and 16-bit and 32-bit float (plain or "extensible" format tags), mono
// or stereo; other chunks are skipped. Anything else, and any file whose chunks do not fit
// in its bytes, is refused with a reason: the reader never reads past the bytes it has.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/outcome.hpp"

namespace engine {

struct PcmClip {
  int sampleRate = 0;
  int channels = 0;
  std::vector<int16_t> samples;  // interleaved: frame 0 left, frame 0 right, frame 1 left...

  [[nodiscard]] std::size_t Frames() const;
  [[nodiscard]] double LengthSeconds() const;
};

// Parses a whole WAV file held in memory, or gives the reason it cannot; nothing is logged,
// because only the caller knows where the bytes came from.
[[nodiscard]] Outcome<PcmClip> ReadWavBytes(std::span<const std::byte> bytes);

// Reads and parses a WAV file. A failure is logged as a warning naming the file, and the
// outcome's error holds the same text.
[[nodiscard]] Outcome<PcmClip> ReadWav(const std::filesystem::path& path);

// The clip length in seconds from the header chunks alone: the sample data is neither read
// nor decoded, so this stays cheap where only timing matters. Validates the same way as
// ReadWav, including that the data chunk fits in the file.
[[nodiscard]] Outcome<double> ReadWavLength(const std::filesystem::path& path);

// The canonical 44-byte-header 16-bit PCM file for `clip`, or the reason the clip cannot
// be stored or read back: a channel count other than 1 or 2, a sample rate
// outside 1..768000, a partial last frame, or more than 4 GiB of samples.
[[nodiscard]] Outcome<std::vector<std::byte>> EncodeWav(const PcmClip& clip);

// Writes EncodeWav(clip) to `path` through a temporary file renamed into place, so an
// existing file is either fully replaced or left as it was. Failures are logged, and the
// answer's error holds the same text.
Done WriteWav(const std::filesystem::path& path, const PcmClip& clip);

}  // namespace engine
