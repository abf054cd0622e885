/*
 * Reads RIFF/WAVE data into 16-bit clips and writes clips back. Reading goes through LocateChunks,
 * which takes a small read callback, checks the headers, lets ParseFormat judge the format and
 * returns where the samples lie; ReadWavBytes then decodes them, while ReadWavLength only divides
 * sizes. EncodeWav builds the whole file in memory and WriteWav puts it on disk. Functions without
 * a path return a bare reason, and those with one pass it through Fail, which logs it.
 */
#include "engine/resources/wav_file.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"

namespace engine {
namespace {

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatFloat = 3;
constexpr uint16_t kFormatExtensible = 0xFFFE;
// Used by both ParseFormat and EncodeWav, so a rate that can be written can also be read back.
constexpr int kMaxSampleRate = 768000;
constexpr std::size_t kRiffHeaderSize = 12;
constexpr std::size_t kChunkHeaderSize = 8;
constexpr std::size_t kPlainFormatSize = 16;
constexpr std::size_t kExtensibleFormatSize = 40;
// Enough of any 'fmt ' chunk to hold every field the reader looks at.
constexpr std::size_t kFormatBytesRead = kExtensibleFormatSize;

// The extensible format names its encoding with a GUID whose first two bytes are the plain
// format tag; the remaining bytes are the same for every standard encoding.
constexpr std::array<uint8_t, 14> kStandardSubFormatTail = {
    0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

struct WavFormat {
  uint16_t encoding = 0;  // kFormatPcm or kFormatFloat
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  int blockAlign = 0;
};

struct WavLayout {
  WavFormat format;
  uint64_t dataOffset = 0;
  uint64_t dataSize = 0;

  // Whole frames only: 10 bytes of 16-bit stereo, with a block align of 4, give 2 frames. The
  // format must be filled in first, because the default block align of 0 would divide by zero.
  [[nodiscard]] uint64_t Frames() const {
    return dataSize / static_cast<uint64_t>(format.blockAlign);
  }
};

// Little-endian whatever the machine's own byte order: bytes 0x44 0xAC give 0xAC44, which is
// 44100. The caller must make sure that b holds at + 1.
uint16_t U16(std::span<const std::byte> b, std::size_t at) {
  return static_cast<uint16_t>(std::to_integer<uint16_t>(b[at]) |
                               (std::to_integer<uint16_t>(b[at + 1]) << 8));
}

uint32_t U32(std::span<const std::byte> b, std::size_t at) {
  // Each byte is widened to 32 unsigned bits before its shift, so a top byte of 0x80 or more does
  // not run into a sign bit.
  return std::to_integer<uint32_t>(b[at]) | (std::to_integer<uint32_t>(b[at + 1]) << 8) |
         (std::to_integer<uint32_t>(b[at + 2]) << 16) |
         (std::to_integer<uint32_t>(b[at + 3]) << 24);
}

// Compares exactly four characters, so the id passed in must have at least four, counting the
// trailing space in "fmt ".
bool IdIs(std::span<const std::byte> b, std::size_t at, std::string_view id) {
  for (std::size_t i = 0; i < 4; ++i)
    if (std::to_integer<char>(b[at + i]) != id[i]) return false;
  return true;
}

// A chunk id as it can be shown in an error line, whatever bytes the file holds.
std::string PrintableId(std::span<const std::byte> b, std::size_t at) {
  std::string id;
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = std::to_integer<char>(b[at + i]);
    id += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return "'" + id + "'";
}

// Accepts a format only when DecodeSamples can handle it. On success the channels are 1 or 2, the
// sample rate is above zero and the block align matches the sample size, which is what the later
// divisions and buffer sizes rest on. The body may be just the first 40 bytes of a longer chunk.
std::optional<WavFormat> ParseFormat(std::span<const std::byte> body, std::string& error) {
  if (body.size() < kPlainFormatSize) {
    error = "'fmt ' chunk is " + std::to_string(body.size()) + " bytes, needs at least 16";
    return std::nullopt;
  }
  WavFormat format;
  uint16_t tag = U16(body, 0);
  const uint32_t channels = U16(body, 2);
  const uint32_t sampleRate = U32(body, 4);
  format.blockAlign = U16(body, 12);
  format.bitsPerSample = U16(body, 14);
  if (tag == kFormatExtensible) {
    if (body.size() < kExtensibleFormatSize) {
      error =
          "extensible 'fmt ' chunk is " + std::to_string(body.size()) + " bytes, needs at least 40";
      return std::nullopt;
    }
    // The sub-format starts at byte 24: two bytes of tag, then these 14, ending at byte 40. That
    // is why the size check above has to come first.
    const auto tail = body.subspan(26, kStandardSubFormatTail.size());
    if (!std::equal(tail.begin(), tail.end(), kStandardSubFormatTail.begin(),
                    [](std::byte a, uint8_t b) { return std::to_integer<uint8_t>(a) == b; })) {
      error = "extensible format names a sub-format this reader does not know";
      return std::nullopt;
    }
    // From here the inner tag stands in for the extensible one, so both kinds of header pass
    // through the same checks below.
    tag = U16(body, 24);
  }
  if (tag != kFormatPcm && tag != kFormatFloat) {
    error = "unsupported encoding (format tag " + std::to_string(tag) +
            "); only PCM and 32-bit float are read";
    return std::nullopt;
  }
  format.encoding = tag;
  if (channels != 1 && channels != 2) {
    error = std::to_string(channels) + " channels; only mono and stereo are read";
    return std::nullopt;
  }
  format.channels = static_cast<int>(channels);
  // Zero is refused here because ReadWavLength divides by the rate. The upper limit also makes the
  // cast to int below lossless.
  if (sampleRate == 0 || sampleRate > kMaxSampleRate) {
    error = "implausible sample rate " + std::to_string(sampleRate) + " Hz";
    return std::nullopt;
  }
  format.sampleRate = static_cast<int>(sampleRate);
  if (tag == kFormatPcm && format.bitsPerSample != 8 && format.bitsPerSample != 16) {
    error = "unsupported PCM bit depth " + std::to_string(format.bitsPerSample) +
            "; only 8 and 16 are read";
    return std::nullopt;
  }
  if (tag == kFormatFloat && format.bitsPerSample != 32) {
    error =
        "unsupported float bit depth " + std::to_string(format.bitsPerSample) + "; only 32 is read";
    return std::nullopt;
  }
  // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes per frame. Since the bit depth was checked
  // before, the result is between 1 (mono, 8-bit) and 8 (stereo, float), so an accepted block
  // align is not zero.
  const int expectedAlign = format.channels * format.bitsPerSample / 8;
  if (format.blockAlign != expectedAlign) {
    error = "block align " + std::to_string(format.blockAlign) + " does not match " +
            std::to_string(format.channels) + " channel(s) of " +
            std::to_string(format.bitsPerSample) + " bits (" + std::to_string(expectedAlign) + ")";
    return std::nullopt;
  }
  return format;
}

// Walks the chunks of a RIFF/WAVE file of `totalSize` bytes and finds its format and
// sample data. `read(offset, out)` fills `out` from the file and is only ever asked for
// ranges inside [0, totalSize), so memory and stream sources share every bounds check.
template <typename ReadRange>
std::optional<WavLayout> LocateChunks(uint64_t totalSize, ReadRange read, std::string& error) {
  std::array<std::byte, kRiffHeaderSize> riff{};
  // The size is tested before the read, which keeps the callback's promise of ranges inside the
  // file even for empty input.
  if (totalSize < riff.size() || !read(0, std::span<std::byte>(riff))) {
    error = "too short for a RIFF header (" + std::to_string(totalSize) + " bytes)";
    return std::nullopt;
  }
  if (!IdIs(riff, 0, "RIFF")) {
    error = "not a RIFF file (starts with " + PrintableId(riff, 0) + ")";
    return std::nullopt;
  }
  if (!IdIs(riff, 8, "WAVE")) {
    error = "RIFF file of form " + PrintableId(riff, 8) + ", not WAVE";
    return std::nullopt;
  }
  // The size field leaves out the id and itself, hence the 8. The sum is made in 64 bits so that a
  // field close to the 32-bit maximum cannot wrap to a small number.
  const uint64_t end = 8 + static_cast<uint64_t>(U32(riff, 4));
  // The chunk walk below counts the bytes left from the end of this header.
  if (end < kRiffHeaderSize) {
    error = "the RIFF header declares " + std::to_string(end) + " bytes, fewer than its own " +
            std::to_string(kRiffHeaderSize);
    return std::nullopt;
  }
  // Only a file shorter than declared is refused. Bytes after the declared end are ignored,
  // because the walk stops at end and not at totalSize.
  if (end > totalSize) {
    error = "truncated: the RIFF header declares " + std::to_string(end) + " bytes but there are " +
            std::to_string(totalSize);
    return std::nullopt;
  }

  std::optional<WavFormat> format;
  std::optional<WavLayout> layout;
  uint64_t offset = kRiffHeaderSize;
  // Fewer than eight bytes left cannot hold another chunk; such a tail carries nothing.
  while (end - offset >= kChunkHeaderSize) {
    std::array<std::byte, kChunkHeaderSize> header{};
    if (!read(offset, std::span<std::byte>(header))) {
      error = "read failed at byte " + std::to_string(offset);
      return std::nullopt;
    }
    const uint64_t body = offset + kChunkHeaderSize;
    const uint64_t size = U32(header, 4);
    // Written as a subtraction on the side that is known to be in range: the loop condition left
    // at least 8 bytes, so body is not past end and end - body cannot wrap.
    if (size > end - body) {
      error = "truncated: chunk " + PrintableId(header, 0) + " declares " + std::to_string(size) +
              " bytes but only " + std::to_string(end - body) + " remain";
      return std::nullopt;
    }
    // The first chunk of each kind wins and repeats are skipped. The two may come in either order,
    // since they are joined only after the walk.
    if (IdIs(header, 0, "fmt ") && !format) {
      std::array<std::byte, kFormatBytesRead> bytes{};
      // Reads the chunk's own size or 40 bytes, whichever is less. ParseFormat thus sees the true
      // length of a short chunk and can refuse it, while a long one cannot overrun the array.
      const auto wanted = std::span<std::byte>(bytes).first(
          static_cast<std::size_t>(std::min<uint64_t>(size, bytes.size())));
      if (!read(body, wanted)) {
        error = "read failed at byte " + std::to_string(body);
        return std::nullopt;
      }
      format = ParseFormat(wanted, error);
      if (!format) return std::nullopt;
    } else if (IdIs(header, 0, "data") && !layout) {
      // Only the position is noted; the sample bytes are not read here. The empty format is a
      // placeholder until the walk has ended.
      layout = WavLayout{{}, body, size};
    }
    // Chunk bodies of odd size are followed by a pad byte; a writer that left out the
    // final one simply ends the walk here.
    offset = body + size + (size & 1);
    // Without this, a missing final pad byte would make the loop condition wrap. With end at 51
    // and a 7-byte chunk body at 44, offset becomes 52, and the unsigned end - offset would be
    // huge.
    if (offset > end) break;
  }
  if (!format) {
    error = "no 'fmt ' chunk";
    return std::nullopt;
  }
  if (!layout) {
    error = "no 'data' chunk";
    return std::nullopt;
  }
  layout->format = *format;
  return layout;
}

int16_t FloatToPcm16(float value) {
  // NaN must be caught first: clamp would let it through, and lround has no defined result for it.
  if (std::isnan(value)) return 0;
  const float clamped = std::clamp(value, -1.0f, 1.0f);
  // Scaling by 32767 on both sides keeps the range symmetric: 1.0 gives 32767, -1.0 gives -32767
  // and 0.5 gives 16384 after rounding. -32768 is never produced from float input.
  return static_cast<int16_t>(std::lround(clamped * 32767.0f));
}

// The size of out decides how many samples are decoded, so the caller must size it beforehand, and
// data must hold at least that many samples. Channels need no handling, as the samples stay
// interleaved in file order.
void DecodeSamples(const WavFormat& format, std::span<const std::byte> data,
                   std::vector<int16_t>& out) {
  const std::size_t bytesPerSample = static_cast<std::size_t>(format.bitsPerSample / 8);
  const std::size_t count = out.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t at = i * bytesPerSample;
    if (format.encoding == kFormatFloat) {
      // The four bytes are put together as an integer first and then reinterpreted, which keeps
      // the reading independent of byte order and alignment.
      out[i] = FloatToPcm16(std::bit_cast<float>(U32(data, at)));
    } else if (format.bitsPerSample == 16) {
      out[i] = std::bit_cast<int16_t>(U16(data, at));
    } else {
      // 8-bit PCM is unsigned with its silence at 128.
      out[i] = static_cast<int16_t>((std::to_integer<int>(data[at]) - 128) * 256);
    }
  }
}

std::string WithPath(const std::filesystem::path& path, const std::string& reason) {
  return "'" + path.string() + "': " + reason;
}

// Logs a failure with the file it concerns and gives the logged text back for the caller.
std::string Fail(const std::filesystem::path& path, const std::string& reason) {
  std::string text = "wav " + WithPath(path, reason);
  Log::Warning(text);
  return text;
}

std::optional<uint64_t> FileSize(const std::filesystem::path& path, std::string& reason) {
  std::error_code ec;
  // The overload with an error code reports a missing file through ec instead of throwing.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    reason = "cannot read: " + ec.message();
    return std::nullopt;
  }
  return static_cast<uint64_t>(size);
}

// Writes the low 16 bits, low byte first, and drops anything above them; it is the counterpart of
// U16.
void PutU16(std::vector<std::byte>& out, uint32_t value) {
  out.push_back(static_cast<std::byte>(value & 0xFF));
  out.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
}

void PutU32(std::vector<std::byte>& out, uint32_t value) {
  // Low half first, so the four bytes come out in the order U32 reads them.
  PutU16(out, value & 0xFFFF);
  PutU16(out, value >> 16);
}

void PutId(std::vector<std::byte>& out, std::string_view id) {
  for (const char c : id) out.push_back(static_cast<std::byte>(c));
}

}  // namespace

std::size_t PcmClip::Frames() const {
  // A clip without channels, such as a default one, has no frames rather than a division by zero.
  // Samples beyond the last whole frame are not counted.
  return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
}

double PcmClip::LengthSeconds() const {
  return sampleRate > 0 ? static_cast<double>(Frames()) / sampleRate : 0.0;
}

Outcome<PcmClip> ReadWavBytes(std::span<const std::byte> bytes) {
  std::string reason;
  // Needs no check of its own, because LocateChunks asks only for ranges inside the size it was
  // given. An out-of-range subspan would be undefined behaviour.
  const auto read = [bytes](uint64_t offset, std::span<std::byte> out) {
    const auto from = bytes.subspan(static_cast<std::size_t>(offset), out.size());
    std::copy(from.begin(), from.end(), out.begin());
    return true;
  };
  const auto layout = LocateChunks(bytes.size(), read, reason);
  if (!layout) return Outcome<PcmClip>::Failed(std::move(reason));
  PcmClip clip;
  clip.sampleRate = layout->format.sampleRate;
  clip.channels = layout->format.channels;
  // A trailing partial frame cannot be played and is dropped.
  const uint64_t frames = layout->Frames();
  clip.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(clip.channels));
  // The data span may be a few bytes longer than the samples need when the last frame is partial;
  // DecodeSamples stops at the size of clip.samples.
  DecodeSamples(layout->format,
                bytes.subspan(static_cast<std::size_t>(layout->dataOffset),
                              static_cast<std::size_t>(layout->dataSize)),
                clip.samples);
  return {std::move(clip), {}};
}

Outcome<PcmClip> ReadWav(const std::filesystem::path& path) {
  std::string reason;
  const auto size = FileSize(path, reason);
  if (!size) return Outcome<PcmClip>::Failed(Fail(path, reason));
  std::ifstream in(path, std::ios::binary);
  if (!in) return Outcome<PcmClip>::Failed(Fail(path, "cannot open"));
  std::vector<std::byte> bytes(static_cast<std::size_t>(*size));
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return Outcome<PcmClip>::Failed(Fail(path, "read failed"));
  auto clip = ReadWavBytes(bytes);
  // Replaces the bare reason with the logged text, so the caller gets the path as well.
  if (!clip) clip.error = Fail(path, clip.error);
  return clip;
}

Outcome<double> ReadWavLength(const std::filesystem::path& path) {
  std::string reason;
  const auto size = FileSize(path, reason);
  if (!size) return Outcome<double>::Failed(Fail(path, reason));
  std::ifstream in(path, std::ios::binary);
  if (!in) return Outcome<double>::Failed(Fail(path, "cannot open"));
  // Seeks before each read because the walk jumps over chunk bodies. A short read counts as a
  // failure, and LocateChunks stops at the first one, so the stream is not used again in a failed
  // state.
  const auto read = [&in](uint64_t offset, std::span<std::byte> out) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return in.good() && in.gcount() == static_cast<std::streamsize>(out.size());
  };
  const auto layout = LocateChunks(*size, read, reason);
  if (!layout) return Outcome<double>::Failed(Fail(path, reason));
  return {static_cast<double>(layout->Frames()) / layout->format.sampleRate, {}};
}

// Checks the whole clip before writing a byte, then appends the fields in file order. Nothing is
// logged here; WriteWav does that with the path.
Outcome<std::vector<std::byte>> EncodeWav(const PcmClip& clip) {
  const auto refuse = [](std::string reason) {
    return Outcome<std::vector<std::byte>>::Failed(std::move(reason));
  };
  if (clip.channels != 1 && clip.channels != 2)
    return refuse("cannot store " + std::to_string(clip.channels) + " channels");
  if (clip.sampleRate <= 0 || clip.sampleRate > kMaxSampleRate)
    return refuse("cannot store a sample rate of " + std::to_string(clip.sampleRate) + " Hz");
  if (clip.samples.size() % static_cast<std::size_t>(clip.channels) != 0)
    return refuse("sample count " + std::to_string(clip.samples.size()) +
                  " is not a whole number of frames");
  const uint64_t dataSize = static_cast<uint64_t>(clip.samples.size()) * 2;
  // What the RIFF size counts besides the samples: 4 bytes for "WAVE", 8 + 16 for the format chunk
  // and 8 for the data chunk's header. With the first 8 bytes of the file that makes the 44
  // reserved below.
  constexpr uint64_t kHeaderAfterSizeField = 36;
  // Both size fields are 32 bits wide, and the RIFF one is the larger, so testing it covers the
  // data size too.
  if (dataSize + kHeaderAfterSizeField > std::numeric_limits<uint32_t>::max())
    return refuse("clip too long for a WAV file");

  const auto channels = static_cast<uint32_t>(clip.channels);
  const auto rate = static_cast<uint32_t>(clip.sampleRate);
  std::vector<std::byte> out;
  out.reserve(static_cast<std::size_t>(dataSize) + 44);
  PutId(out, "RIFF");
  PutU32(out, static_cast<uint32_t>(kHeaderAfterSizeField + dataSize));
  PutId(out, "WAVE");
  PutId(out, "fmt ");
  PutU32(out, kPlainFormatSize);
  PutU16(out, kFormatPcm);
  PutU16(out, channels);
  PutU32(out, rate);
  // Bytes per second: 48000 Hz in stereo gives 48000 * 2 * 2 = 192000. The limits on rate and
  // channels keep the product far below the 32-bit maximum.
  PutU32(out, rate * channels * 2);
  // Bytes per frame, the value ParseFormat compares with its own when the file is read back.
  PutU16(out, channels * 2);
  PutU16(out, 16);
  PutId(out, "data");
  // Two bytes per sample make this size even, so no pad byte has to follow the data.
  PutU32(out, static_cast<uint32_t>(dataSize));
  for (const int16_t sample : clip.samples) PutU16(out, std::bit_cast<uint16_t>(sample));
  return {std::move(out), {}};
}

Done WriteWav(const std::filesystem::path& path, const PcmClip& clip) {
  const auto encoded = EncodeWav(clip);
  if (!encoded) return Done::Failed(Fail(path, encoded.error));
  const std::vector<std::byte>& bytes = *encoded.value;
  auto temporary = path;
  // The suffix is added to the full name, as in "a.wav.tmp", so the temporary file sits in the
  // target's own folder and the rename need not cross file systems.
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closed before the check because buffered bytes may fail only when they are flushed. The one
    // test then covers a failed open, write or close, and the file is no longer open when it is
    // removed or renamed.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temporary, ignored);
      return Done::Failed(Fail(path, "cannot write '" + temporary.string() + "'"));
    }
  }
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    // A second error code keeps the clean-up from overwriting ec, whose message is still needed
    // for the answer.
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    return Done::Failed(Fail(path, "cannot replace: " + ec.message()));
  }
  return Done::Success();
}

}  // namespace engine
