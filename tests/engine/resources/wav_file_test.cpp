/*
 * Tests reading and writing WAV files against bytes assembled by hand, so that the reader is not
 * judged only by what the writer produces. The helpers build format bodies and sample data, and
 * Riff() wraps them into a file with correct sizes; the malformed cases then patch single bytes of
 * such a file. Samples always come out as signed 16-bit, whatever the file held. ReadWavBytes
 * works on memory, ReadWav and ReadWavLength on files, and the random test requires the full
 * reader and the length reader to accept the same inputs.
 */
#include "engine/resources/wav_file.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.hpp"

namespace engine {
namespace {

using Bytes = std::vector<uint8_t>;

// Low byte first, as RIFF stores its numbers: 0x0102 becomes 02 01. Bits above the lower 16 are
// dropped.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

// The low half goes first, which keeps all four bytes little-endian.
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Reads without a bounds check, so the caller must know that four bytes exist from `at` on.
uint32_t Get32(const std::vector<std::byte>& b, std::size_t at) {
  uint32_t v = 0;
  for (std::size_t i = 0; i < 4; ++i) v |= std::to_integer<uint32_t>(b[at + i]) << (8 * i);
  return v;
}

uint32_t Get16(const std::vector<std::byte>& b, std::size_t at) {
  return std::to_integer<uint32_t>(b[at]) | (std::to_integer<uint32_t>(b[at + 1]) << 8);
}

// Builds the plain 16-byte format body. Nothing is validated, so tests can ask for zero rates or
// six channels. Stereo at 16 bits and 22050 Hz gives an align of 2 * 16 / 8 = 4 bytes per frame
// and 88200 bytes per second.
Bytes FmtBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  Bytes body;
  const uint32_t align = channels * bits / 8u;
  Put16(body, tag);
  Put16(body, channels);
  Put32(body, rate);
  Put32(body, rate * align);
  Put16(body, align);
  Put16(body, bits);
  return body;
}

// The extensible 'fmt ' layout: the plain fields, then the real encoding in a GUID.
Bytes ExtensibleFmtBody(uint16_t subFormat, uint16_t channels, uint32_t rate, uint16_t bits) {
  // The tag 0xFFFE tells a reader to look for the encoding in the sub-format further on.
  Bytes body = FmtBody(0xFFFE, channels, rate, bits);
  Put16(body, 22);    // size of the extension
  Put16(body, bits);  // valid bits
  // The speaker mask: one bit set for mono, two for stereo.
  Put32(body, channels == 1 ? 0x4 : 0x3);
  Put16(body, subFormat);
  // With the two sub-format bytes before them, these fourteen complete the 16-byte GUID. The
  // extension is then 2 + 4 + 16 = 22 bytes, as declared above, and the body 40.
  for (const uint8_t b :
       {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71})
    body.push_back(b);
  return body;
}

// The id must be four characters long; Riff() copies it as it is, and another length would shift
// everything after it.
struct Chunk {
  std::string id;
  Bytes body;
};

// A RIFF/WAVE file made of `chunks` in order, each padded to an even length.
std::vector<std::byte> Riff(const std::vector<Chunk>& chunks) {
  Bytes inner = {'W', 'A', 'V', 'E'};
  for (const Chunk& chunk : chunks) {
    inner.insert(inner.end(), chunk.id.begin(), chunk.id.end());
    // The size leaves out the pad byte: a body of 3 bytes declares 3 but takes up 4.
    Put32(inner, static_cast<uint32_t>(chunk.body.size()));
    inner.insert(inner.end(), chunk.body.begin(), chunk.body.end());
    if (chunk.body.size() % 2 == 1) inner.push_back(0);
  }
  Bytes file = {'R', 'I', 'F', 'F'};
  // Counts everything after this field, "WAVE" included, which is the file length minus 8.
  Put32(file, static_cast<uint32_t>(inner.size()));
  file.insert(file.end(), inner.begin(), inner.end());
  std::vector<std::byte> out;
  for (const uint8_t b : file) out.push_back(static_cast<std::byte>(b));
  return out;
}

Bytes Pcm16(std::initializer_list<int16_t> samples) {
  Bytes out;
  // The cast keeps the two's complement bits, so -2 is stored as 0xFFFE.
  for (const int16_t s : samples) Put16(out, static_cast<uint16_t>(s));
  return out;
}

Bytes Float32(std::initializer_list<float> samples) {
  Bytes out;
  for (const float s : samples) {
    uint32_t bits = 0;
    // Copies the float's bit pattern; a cast would convert the value to an integer instead.
    std::memcpy(&bits, &s, sizeof bits);
    Put32(out, bits);
  }
  return out;
}

// Accepts impossible clips too, such as zero channels, which the refusal test needs.
PcmClip Clip(int rate, int channels, std::vector<int16_t> samples) {
  PcmClip clip;
  clip.sampleRate = rate;
  clip.channels = channels;
  clip.samples = std::move(samples);
  return clip;
}

// A small valid file with chunks around the data, so truncation can fall anywhere.
std::vector<std::byte> ValidFileWithExtras() {
  // 80 bytes holding three stereo frames. The three-byte LIST body brings in a pad byte ahead of
  // the format.
  return Riff({{"LIST", {'I', 'N', 'F'}},
               {"fmt ", FmtBody(1, 2, 22050, 16)},
               {"data", Pcm16({1, -1, 300, -300, 32767, -32768})},
               {"cue ", {0, 0, 0, 0}}});
}

class WavFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("marulo_wav_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Hides nothing about the content: the bytes go to disk unchanged, and the stream has closed by
  // the time the caller uses the path.
  std::filesystem::path WriteBytes(const std::string& name, const std::vector<std::byte>& bytes) {
    const auto path = dir_ / name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return path;
  }

  std::filesystem::path dir_;
};

TEST_F(WavFileTest, RoundTripsSixteenBitMonoAndStereoThroughFiles) {
  // All three go to the same path. The last has no samples, so its file is shorter than the one it
  // replaces and must still read back as a clip of length zero.
  const std::vector<PcmClip> clips = {
      Clip(22050, 1, {0, 1, -1, 32767, -32768, 12345}),
      Clip(44100, 2, {0, 0, 32767, -32768, -5, 5, 100, -100}),
      Clip(8000, 1, {}),
  };
  const auto path = dir_ / "clip.wav";
  for (const PcmClip& clip : clips) {
    SCOPED_TRACE(clip.channels);
    // Each write replaces the last whole, even when the new file is shorter.
    const Done written = WriteWav(path, clip);
    ASSERT_TRUE(written) << written.error;
    const auto read = ReadWav(path);
    ASSERT_TRUE(read) << read.error;
    EXPECT_EQ(read.value->sampleRate, clip.sampleRate);
    EXPECT_EQ(read.value->channels, clip.channels);
    EXPECT_EQ(read.value->samples, clip.samples);
    // Compared exactly, so both readers must arrive at the same double.
    EXPECT_EQ(ReadWavLength(path).value, clip.LengthSeconds());
    // 44 bytes of header and two per sample, with no extra chunks.
    EXPECT_EQ(std::filesystem::file_size(path), 44 + 2 * clip.samples.size());
  }
  // The name a temporary file would have had. After successful writes it must be gone.
  auto leftover = path;
  leftover += ".tmp";
  EXPECT_FALSE(std::filesystem::exists(leftover));
}

TEST(WavFile, EncodesTheCanonicalSixteenBitHeader) {
  // 0x0102 has two different bytes, so a wrong byte order would show, and -2 does the same for the
  // sign.
  const auto encoded = EncodeWav(Clip(22050, 2, {0x0102, -2, 3, 4}));
  ASSERT_TRUE(encoded) << encoded.error;
  const std::vector<std::byte>& bytes = *encoded.value;
  ASSERT_EQ(bytes.size(), 44u + 8u);
  const auto id = [&](std::size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data()) + at, 4);
  };
  EXPECT_EQ(id(0), "RIFF");
  // The RIFF size omits its own eight bytes: 36 of the 44 header bytes, plus 8 for four samples.
  EXPECT_EQ(Get32(bytes, 4), 36u + 8u);
  EXPECT_EQ(id(8), "WAVE");
  EXPECT_EQ(id(12), "fmt ");
  EXPECT_EQ(Get32(bytes, 16), 16u);
  EXPECT_EQ(Get16(bytes, 20), 1u);  // PCM
  EXPECT_EQ(Get16(bytes, 22), 2u);
  EXPECT_EQ(Get32(bytes, 24), 22050u);
  // Bytes per second: the rate times four bytes for a stereo frame.
  EXPECT_EQ(Get32(bytes, 28), 22050u * 4);
  EXPECT_EQ(Get16(bytes, 32), 4u);
  EXPECT_EQ(Get16(bytes, 34), 16u);
  EXPECT_EQ(id(36), "data");
  EXPECT_EQ(Get32(bytes, 40), 8u);
  EXPECT_EQ(Get16(bytes, 44), 0x0102u);  // little-endian samples
  EXPECT_EQ(Get16(bytes, 46), 0xFFFEu);
}

TEST(WavFile, ConvertsEightBitAndFloatSamplesToSixteenBit) {
  struct Case {
    const char* name;
    std::vector<std::byte> file;
    std::vector<int16_t> expected;
  };
  // 8-bit samples are unsigned around 128, so 200 becomes (200 - 128) * 256 = 18432. Floats are
  // scaled by 32767 and rounded: 0.5 gives 16383.5 and so 16384, and -1 gives -32767, not -32768.
  // Values outside -1 to 1 are clamped, so 2 gives 32767, and NaN turns into silence. The
  // extensible files must convert just like plain ones.
  const std::vector<Case> cases = {
      {"8-bit",
       Riff({{"fmt ", FmtBody(1, 1, 11025, 8)}, {"data", {0, 64, 128, 200, 255}}}),
       {-32768, -16384, 0, 18432, 32512}},
      {"float",
       Riff({{"fmt ", FmtBody(3, 1, 48000, 32)},
             {"data", Float32({0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 2.0f, -7.0f,
                               std::numeric_limits<float>::quiet_NaN()})}}),
       {0, 32767, -32767, 16384, -8192, 32767, -32767, 0}},
      {"extensible float",
       Riff({{"fmt ", ExtensibleFmtBody(3, 1, 48000, 32)}, {"data", Float32({0.5f, -0.5f})}}),
       {16384, -16384}},
      {"extensible 16-bit stereo",
       Riff({{"fmt ", ExtensibleFmtBody(1, 2, 48000, 16)}, {"data", Pcm16({7, -7})}}),
       {7, -7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = ReadWavBytes(c.file);
    ASSERT_TRUE(clip) << clip.error;
    EXPECT_EQ(clip.value->samples, c.expected);
  }
}

TEST(WavFile, SkipsUnknownChunksAndHonoursPadBytes) {
  struct Case {
    const char* name;
    std::vector<std::byte> file;
    int channels;
    std::vector<int16_t> expected;
  };
  // With data before the format, the reader has to remember where the samples are until it knows
  // how to read them. In the partial frame case, six bytes hold one stereo frame of four, and the
  // sample 3 left over is dropped.
  const std::vector<Case> cases = {
      // Odd-sized chunks before the format and between format and data.
      {"odd chunks first",
       Riff({{"LIST", {'a', 'b', 'c'}},
             {"fmt ", FmtBody(1, 1, 22050, 16)},
             {"junk", {1, 2, 3, 4, 5}},
             {"data", Pcm16({10, 20, 30})}}),
       1,
       {10, 20, 30}},
      // Odd-sized 8-bit data whose pad byte must not be read as the next chunk.
      {"odd data then chunk",
       Riff({{"fmt ", FmtBody(1, 1, 8000, 8)}, {"data", {128, 129, 127}}, {"cue ", {9, 9}}}),
       1,
       {0, 256, -256}},
      {"data before format",
       Riff({{"data", Pcm16({1, 2, 3, 4})},
             {"fact", {0, 0, 0, 0}},
             {"fmt ", FmtBody(1, 2, 22050, 16)}}),
       2,
       {1, 2, 3, 4}},
      // A 'fmt ' chunk longer than the plain 16 bytes carries extra bytes that are skipped.
      {"long plain format",
       Riff({{"fmt ",
              [] {
                Bytes b = FmtBody(1, 1, 22050, 16);
                // Makes the body 19 bytes, so the reader must step over the extra bytes and a pad
                // byte to find the data.
                b.insert(b.end(), {0, 0, 0xAB});
                return b;
              }()},
             {"data", Pcm16({5})}}),
       1,
       {5}},
      // A partial last frame cannot be played and is dropped.
      {"partial frame",
       Riff({{"fmt ", FmtBody(1, 2, 22050, 16)}, {"data", {1, 0, 2, 0, 3, 0}}}),
       2,
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = ReadWavBytes(c.file);
    ASSERT_TRUE(clip) << clip.error;
    EXPECT_EQ(clip.value->channels, c.channels);
    EXPECT_EQ(clip.value->samples, c.expected);
  }
}

TEST(WavFile, RejectsMalformedFilesWithAReason) {
  const auto fmt = FmtBody(1, 1, 22050, 16);
  const auto data = Pcm16({1, 2});
  // Overwrites the size field at offset 4, low byte first. The file is taken by value, so the
  // caller's bytes stay as they were.
  auto withRiffSize = [](std::vector<std::byte> file, uint32_t size) {
    for (std::size_t i = 0; i < 4; ++i) file[4 + i] = static_cast<std::byte>(size >> (8 * i));
    return file;
  };
  // Two bytes short, which cuts off the bit depth at the end of the body.
  Bytes shortFmt(fmt.begin(), fmt.begin() + 14);
  Bytes badAlign = fmt;
  // The low byte of the block align, at offset 12 after tag, channels, rate and byte rate. 16-bit
  // mono needs 2 here, not 4.
  badAlign[12] = 4;
  Bytes unknownGuid = ExtensibleFmtBody(1, 1, 22050, 16);
  // The sub-format number is still a valid 1, so a reader that ignored the rest of the GUID would
  // accept the file.
  unknownGuid.back() = 0;
  struct Case {
    const char* name;
    std::vector<std::byte> file;
    const char* reason;
  };
  // One defect per file, so the reason can be matched to its check. The base file is 48 bytes
  // long, which makes a declared size of 1000 impossible, and sizes 2 and 3 do not even cover the
  // four letters of "WAVE".
  const std::vector<Case> cases = {
      {"empty", {}, "too short"},
      {"not riff",
       [&] {
         auto f = Riff({{"fmt ", fmt}, {"data", data}});
         f[0] = std::byte{'X'};
         return f;
       }(),
       "not a RIFF"},
      {"not wave",
       [&] {
         auto f = Riff({{"fmt ", fmt}, {"data", data}});
         f[8] = std::byte{'A'};
         return f;
       }(),
       "not WAVE"},
      {"riff size beyond file", withRiffSize(Riff({{"fmt ", fmt}, {"data", data}}), 1000),
       "truncated"},
      // Declares less than its own header: walking its chunks would start past its end.
      {"riff size within its header", withRiffSize(Riff({{"fmt ", fmt}, {"data", data}}), 2),
       "fewer than its own"},
      {"riff size of the bare header", withRiffSize(Riff({{"data", data}}), 3),
       "fewer than its own"},
      {"chunk beyond riff",
       [&] {
         auto f = Riff({{"fmt ", fmt}, {"data", data}});
         // The data chunk is the last 12 bytes, and its size field starts 8 from the end. It now
         // declares 64 bytes where 4 follow.
         f[f.size() - 8] = std::byte{0x40};  // data chunk size low byte
         return f;
       }(),
       "chunk 'data' declares"},
      {"no format", Riff({{"data", data}}), "no 'fmt '"},
      {"no data", Riff({{"fmt ", fmt}, {"LIST", {}}}), "no 'data'"},
      {"short format", Riff({{"fmt ", shortFmt}, {"data", data}}), "needs at least 16"},
      {"adpcm", Riff({{"fmt ", FmtBody(2, 1, 22050, 4)}, {"data", data}}), "format tag 2"},
      {"24-bit", Riff({{"fmt ", FmtBody(1, 1, 22050, 24)}, {"data", data}}), "bit depth 24"},
      {"64-bit float", Riff({{"fmt ", FmtBody(3, 1, 22050, 64)}, {"data", data}}), "bit depth 64"},
      {"surround", Riff({{"fmt ", FmtBody(1, 6, 22050, 16)}, {"data", data}}), "6 channels"},
      {"zero rate", Riff({{"fmt ", FmtBody(1, 1, 0, 16)}, {"data", data}}), "sample rate 0"},
      {"block align", Riff({{"fmt ", badAlign}, {"data", data}}), "block align 4"},
      {"unknown sub-format", Riff({{"fmt ", unknownGuid}, {"data", data}}), "sub-format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto clip = ReadWavBytes(c.file);
    EXPECT_FALSE(clip);
    // Looks for part of the message, so its wording can change around the essential words.
    EXPECT_NE(clip.error.find(c.reason), std::string::npos) << clip.error;
  }
}

TEST(WavFile, RejectsEveryTruncatedPrefix) {
  const auto file = ValidFileWithExtras();
  // The whole file must be accepted, or rejecting its prefixes would show nothing.
  ASSERT_TRUE(ReadWavBytes(file));
  // Stops one byte short of the full length. The header declares 72 bytes after its first eight,
  // so even a cut inside the last, unneeded chunk has to count as truncation.
  for (std::size_t length = 0; length < file.size(); ++length) {
    const auto clip = ReadWavBytes(std::span(file).first(length));
    EXPECT_FALSE(clip) << length;
    EXPECT_FALSE(clip.error.empty()) << length;
  }
}

// Accepting and refusing must agree between the full reader and the header-only one, and
// whatever is accepted must be a well-formed clip.
void ExpectConsistent(const std::vector<std::byte>& bytes, const std::filesystem::path& path) {
  // Takes just the optional; an empty one means the bytes were refused, which is a fine outcome
  // here.
  const auto clip = ReadWavBytes(bytes).value;
  if (clip) {
    EXPECT_TRUE(clip->channels == 1 || clip->channels == 2);
    EXPECT_GT(clip->sampleRate, 0);
    EXPECT_EQ(clip->samples.size() % static_cast<std::size_t>(clip->channels), 0u);
  }
  // An empty path means that the bytes were not written to disk, so there is no second reader to
  // compare with.
  if (path.empty()) return;
  const auto length = ReadWavLength(path).value;
  // Also guards the dereference below: past this line, a clip implies a length.
  ASSERT_EQ(length.has_value(), clip.has_value());
  if (clip) {
    EXPECT_EQ(*length, clip->LengthSeconds());
  }
}

TEST_F(WavFileTest, SurvivesRandomAndCorruptedBytes) {
  // The echo level outlives this test, so it is set back at the end.
  Log::SetEchoLevel(LogLevel::Error);  // thousands of expected warnings
  // A fixed seed gives the same inputs on each run, so a failure can be repeated.
  std::mt19937 random(20240611);
  const auto base = ValidFileWithExtras();
  // The 12 bytes include the RIFF size of the base file, 72. Random bytes behind it get past the
  // truncation check only when there are at least 80 of them.
  const auto header = std::span(base).first(12);
  for (int round = 0; round < 4000; ++round) {
    std::vector<std::byte> bytes;
    if (round % 2 == 0) {
      // Random bytes, half of them behind a plausible RIFF/WAVE header to get further in.
      bytes.resize(random() % 160);
      for (auto& b : bytes) b = static_cast<std::byte>(random());
      if (round % 4 == 0 && bytes.size() >= 12)
        std::copy(header.begin(), header.end(), bytes.begin());
    } else {
      // A valid file with a few bytes changed: reaches the chunk and format checks.
      bytes = base;
      // One to four bytes are overwritten. A position can come up twice, or receive the value it
      // already had, so some of these files stay valid.
      for (unsigned flips = 1 + random() % 4; flips > 0; --flips)
        bytes[random() % bytes.size()] = static_cast<std::byte>(random());
    }
    // True for rounds 1, 11, 21 and so on, 400 in all. These are odd numbers, so the files that
    // reach the disk are corrupted ones, not purely random ones.
    const bool viaFile = round % 10 == 1;
    ExpectConsistent(bytes, viaFile ? WriteBytes("fuzz.wav", bytes) : std::filesystem::path());
  }
  Log::SetEchoLevel(LogLevel::Warning);
}

TEST_F(WavFileTest, LengthIsExactlyFramesOverRate) {
  // 33075 stereo frames at 22050 Hz are exactly one and a half seconds.
  const PcmClip clip = Clip(22050, 2, std::vector<int16_t>(2 * 33075, 7));
  // Frames, not samples: 66150 samples in two channels.
  EXPECT_EQ(clip.Frames(), 33075u);
  EXPECT_EQ(clip.LengthSeconds(), 1.5);
  const auto path = dir_ / "long.wav";
  ASSERT_TRUE(WriteWav(path, clip));
  EXPECT_EQ(ReadWavLength(path).value, 1.5);

  // The header-only reader walks past chunks it does not need just like the full one.
  const auto odd = WriteBytes("odd.wav", ValidFileWithExtras());
  // Six samples in two channels make three frames.
  EXPECT_EQ(ReadWavLength(odd).value, 3.0 / 22050.0);
}

TEST_F(WavFileTest, FileProblemsAreLoggedAndNameTheFile) {
  // Five failures follow: two reads of a missing file, two of garbage and one write. The count at
  // the end expects one warning for each.
  const std::size_t before = Log::Count();
  const auto missing = dir_ / "missing.wav";
  const auto missingClip = ReadWav(missing);
  EXPECT_FALSE(missingClip);
  EXPECT_NE(missingClip.error.find("missing.wav"), std::string::npos) << missingClip.error;
  const auto missingLength = ReadWavLength(missing);
  EXPECT_FALSE(missingLength);
  EXPECT_NE(missingLength.error.find("missing.wav"), std::string::npos) << missingLength.error;

  // 64 times the letter 'A': long enough for a header, so the refusal is about the content and not
  // the length.
  const auto garbage = WriteBytes("garbage.wav", std::vector<std::byte>(64, std::byte{0x41}));
  const auto garbageClip = ReadWav(garbage);
  EXPECT_FALSE(garbageClip);
  // The error from a file names both the file and the reason found in its bytes.
  EXPECT_NE(garbageClip.error.find("garbage.wav"), std::string::npos);
  EXPECT_NE(garbageClip.error.find("not a RIFF"), std::string::npos) << garbageClip.error;
  const auto garbageLength = ReadWavLength(garbage);
  EXPECT_FALSE(garbageLength);
  EXPECT_NE(garbageLength.error.find("not a RIFF"), std::string::npos) << garbageLength.error;

  // WriteWav does not create missing folders, so this is a failed write.
  const Done written = WriteWav(dir_ / "no_such_folder" / "out.wav", Clip(22050, 1, {1}));
  EXPECT_FALSE(written);
  EXPECT_NE(written.error.find("out.wav"), std::string::npos) << written.error;
  EXPECT_EQ(Log::CountAtLeast(LogLevel::Warning, before), 5u);
}

TEST_F(WavFileTest, RefusesToWriteClipsItCouldNotReadBack) {
  const auto path = dir_ / "keep.wav";
  const PcmClip original = Clip(22050, 1, {1, 2, 3});
  ASSERT_TRUE(WriteWav(path, original));
  // Each breaks a rule the reader enforces: one or two channels, whole frames and a rate above
  // zero. Three samples in two channels would leave half a frame.
  const std::vector<std::pair<const char*, PcmClip>> bad = {
      {"no channels", Clip(22050, 0, {})},
      {"three channels", Clip(22050, 3, {1, 2, 3})},
      {"partial frame", Clip(22050, 2, {1, 2, 3})},
      {"zero rate", Clip(0, 1, {1})},
  };
  for (const auto& [name, clip] : bad) {
    SCOPED_TRACE(name);
    const Done written = WriteWav(path, clip);
    EXPECT_FALSE(written);
    EXPECT_FALSE(written.error.empty());
  }
  // A refused write leaves the existing file as it was.
  EXPECT_EQ(ReadWav(path).value->samples, original.samples);
}

}  // namespace
}  // namespace engine
