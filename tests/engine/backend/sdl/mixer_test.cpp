// Sound through the real mixer into a capture buffer, the way the sound device pulls it:
// players in a running game hand their voices over each frame and one frame's worth of
// samples is taken after each. Checks length, loudness, pitch, volume, mute, loops, stops
// and a loud mix staying within full scale.
#include "engine/backend/sdl/mixer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/resources/resources.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::AudioSource;
using engine::sdl::Mixer;

constexpr int kRate = 48000;
// 48000 / 60 = 800 samples for each channel; the interleaved block in Run holds this many for
// every channel.
constexpr std::size_t kFrameSamples = kRate / 60;  // what the device takes per game frame

// Sound split into its two sides, where an index divided by kRate is the time in seconds since the
// first Run. Apart from Peak, the measurements read the left side only.
struct Capture {
  std::vector<float> left, right;

  [[nodiscard]] double Seconds(std::size_t samples) const {
    return static_cast<double>(samples) / kRate;
  }
  // First and one past the last sample louder than `threshold`.
  [[nodiscard]] std::pair<std::size_t, std::size_t> Audible(float threshold = 1e-3f) const {
    // With nothing above the threshold the result is {size, 0}. Then last - first wraps to a huge
    // unsigned number, so a length check on silence fails instead of passing.
    std::size_t first = left.size(), last = 0;
    for (std::size_t i = 0; i < left.size(); ++i)
      if (std::abs(left[i]) > threshold) first = std::min(first, i), last = i + 1;
    return {first, last};
  }
  // Root mean square of the left side over [from, to), which must lie inside the capture. An empty
  // range gives 0 instead of dividing by zero.
  [[nodiscard]] double Rms(std::size_t from, std::size_t to) const {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(left[i]) * left[i];
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0;
  }
  // Mean square times duration, which equals the sum of squares divided by the rate. That makes it
  // comparable with a file stored at another sample rate.
  [[nodiscard]] double Energy() const {
    return Rms(0, left.size()) * Rms(0, left.size()) * Seconds(left.size());
  }
  // A sine rises through zero once a cycle, so the count is close to frequency times seconds.
  [[nodiscard]] int RisingZeroCrossings(std::size_t from, std::size_t to) const {
    int n = 0;
    for (std::size_t i = from + 1; i < to; ++i) n += left[i - 1] < 0 && left[i] >= 0;
    return n;
  }
  [[nodiscard]] float Peak() const {
    float peak = 0;
    for (float s : left) peak = std::max(peak, std::abs(s));
    for (float s : right) peak = std::max(peak, std::abs(s));
    return peak;
  }
  [[nodiscard]] float LargestStep(std::size_t from, std::size_t to) const {
    float step = 0;
    for (std::size_t i = from + 1; i < to && i < left.size(); ++i)
      step = std::max(step, std::abs(left[i] - left[i - 1]));
    return step;
  }
};

class MixerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game().audio().SetOutput(&mixer);
  }
  void TearDown() override {
    // The game holds the mixer's address, so it is taken back before the base class tears down and
    // before the mixer member is destroyed.
    game().audio().SetOutput(nullptr);
    GameTest::TearDown();
  }

  // A sine clip written as a WAV file and read back as the game reads clips.
  std::shared_ptr<engine::AudioClip> Tone(double seconds, double hz, double amplitude,
                                          int rate = 22050) {
    engine::PcmClip pcm;
    pcm.sampleRate = rate;
    pcm.channels = 1;
    const auto frames = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < frames; ++i)
      pcm.samples.push_back(static_cast<int16_t>(std::lround(
          32767 * amplitude * std::sin(2 * engine::kPi * hz * static_cast<double>(i) / rate))));
    auto clip = std::make_shared<engine::AudioClip>();
    // The counter gives each clip its own path and file; tones made in the same test would
    // otherwise overwrite one another.
    clip->path = "tone" + std::to_string(++tones_);
    clip->file = data.path() / (clip->path + ".wav");
    EXPECT_TRUE(engine::WriteWav(clip->file, pcm));
    clip->length = pcm.LengthSeconds();
    return clip;
  }

  // Only sets the player up; the test calls Play itself.
  AudioSource* Player(std::shared_ptr<engine::AudioClip> clip, float volume = 1,
                      bool loop = false) {
    auto* source = engine::GameObject::Create("player")->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    source->SetVolume(volume);
    source->loop = loop;
    return source;
  }

  // Game frames and device pulls taking turns for `seconds`.
  void Run(double seconds) {
    const auto frames = static_cast<int>(std::lround(seconds * 60));
    std::vector<float> block(kFrameSamples * Mixer::kChannels);
    for (int f = 0; f < frames; ++f) {
      // The game steps first so that the voices are handed over before the device asks for this
      // frame's samples.
      Step();
      mixer.Render(block);
      for (std::size_t i = 0; i < kFrameSamples; ++i) {
        captured.left.push_back(block[2 * i]);
        captured.right.push_back(block[2 * i + 1]);
      }
    }
  }

  Mixer mixer{kRate};
  // Grows over all the Run calls of a test, so tests find a moment by its sample index from the
  // start.
  Capture captured;
  int tones_ = 0;
};

TEST_F(MixerTest, AClipPlaysOnceForItsLengthAtItsLoudnessAndPitch) {
  Player(Tone(0.5, 441, 0.5))->Play();
  Run(1.0);
  const auto [first, last] = captured.Audible();
  EXPECT_LT(first, kFrameSamples * 2) << "sound starts within two frames";
  // 0.5 s at 22050 Hz is 11025 frames; played at 48 kHz without resampling they would last only
  // 0.23 s.
  EXPECT_NEAR(captured.Seconds(last - first), 0.5, 0.005);
  // A sine's RMS is its amplitude over the square root of two, here about 0.354.
  EXPECT_NEAR(captured.Rms(first, last), 0.5 / std::sqrt(2.0), 0.01);
  EXPECT_NEAR(captured.RisingZeroCrossings(first, last), 441 / 2, 2)
      << "resampled to 48 kHz in tune";
  EXPECT_EQ(captured.left, captured.right) << "a mono clip plays on both sides";
}

TEST_F(MixerTest, AVoiceClipComesOutWithTheEnergyOfTheFileAndNothingAfterIt) {
  auto clip =
      engine::Resources::Load<engine::AudioClip>("Sounds/game/step1/res-en/step1_flour_voice");
  ASSERT_NE(clip, nullptr);
  auto pcm = clip->Samples();
  ASSERT_NE(pcm, nullptr);
  double fileEnergy = 0;
  // Steps over whole frames to read the first channel only, because Energy measures only the left
  // side.
  for (std::size_t i = 0; i < pcm->samples.size(); i += static_cast<std::size_t>(pcm->channels)) {
    const double s = pcm->samples[i] / 32768.0;
    fileEnergy += s * s;
  }
  fileEnergy /= pcm->sampleRate;
  ASSERT_GT(fileEnergy, 1e-4) << "the voice clip is silent";

  Player(clip)->Play();
  // The extra half second leaves room to catch sound that runs past the end.
  Run(clip->length + 0.5);
  EXPECT_NEAR(captured.Energy(), fileEnergy, fileEnergy * 0.05);
  const auto [first, last] = captured.Audible(1e-6f);
  EXPECT_LE(captured.Seconds(last), clip->length + 2.0 / 60) << "sound past the clip's end";
}

TEST_F(MixerTest, VolumeScalesAndMuteSilencesWithoutLosingThePlace) {
  AudioSource* quiet = Player(Tone(1.0, 441, 0.5), 0.5f);
  quiet->Play();
  Run(0.25);
  quiet->mute = true;
  Run(0.25);
  quiet->mute = false;
  Run(1.0);
  // 12000 samples, exactly 15 game frames, so the quarters line up with the changes of mute. Each
  // measurement skips two frames to let a change take effect.
  const std::size_t quarter = kRate / 4;
  // Tone amplitude 0.5 times volume 0.5 gives a peak of 0.25.
  EXPECT_NEAR(captured.Rms(kFrameSamples * 2, quarter), 0.25 / std::sqrt(2.0), 0.01);
  EXPECT_LT(captured.Rms(quarter + kFrameSamples * 2, 2 * quarter), 1e-4) << "muted";
  EXPECT_NEAR(captured.Rms(2 * quarter + kFrameSamples * 2, 3 * quarter), 0.25 / std::sqrt(2.0),
              0.01);
  const auto [first, last] = captured.Audible();
  // The clip lasts 1 s including the muted quarter; if muting paused it, the sound would end near
  // 1.25 s.
  EXPECT_NEAR(captured.Seconds(last), 1.0, 0.04) << "muting does not hold the clip back";
}

TEST_F(MixerTest, ALoopPlaysOnWithoutGapsUntilStoppedAndThenFadesWithoutAClick) {
  // 5500 frames holding 110 whole cycles: the loop itself has no seam.
  AudioSource* loop = Player(Tone(0.25, 440, 0.5, 22000), 1, true);
  loop->Play();
  Run(1.0);
  loop->Stop();
  Run(0.25);
  // The sample at which Stop was called: the last Run added kRate / 4 samples after it.
  const std::size_t end = captured.left.size() - kRate / 4;
  EXPECT_NEAR(captured.Rms(kFrameSamples * 2, end), 0.5 / std::sqrt(2.0), 0.01);
  int quietRun = 0, longestQuietRun = 0;
  for (std::size_t i = kFrameSamples * 2; i < end; ++i) {
    // A sine passes through zero, so single quiet samples are normal. Near a crossing this one
    // moves about 0.029 a sample, so a longer run below 0.001 means missing sound.
    quietRun = std::abs(captured.left[i]) < 1e-3f ? quietRun + 1 : 0;
    longestQuietRun = std::max(longestQuietRun, quietRun);
  }
  EXPECT_LT(longestQuietRun, 4) << "a gap in the loop";
  EXPECT_LT(captured.Rms(end + kFrameSamples * 2, captured.left.size()), 1e-6) << "still playing";
  // A sine of this pitch and level moves at most 0.029 a sample; a cut would jump 0.5.
  EXPECT_LT(captured.LargestStep(end - kFrameSamples, end + kFrameSamples * 2), 0.04f);
}

TEST_F(MixerTest, ManyLoudPlayersAtOnceStayWithinFullScale) {
  // Four voices of amplitude 0.9 could add up to as much as 3.6, far beyond full scale, so the
  // limiting is really put to work.
  for (double hz : {220.0, 330.0, 440.0, 550.0}) Player(Tone(0.5, hz, 0.9))->Play();
  Run(0.6);
  EXPECT_LE(captured.Peak(), 1.0f);
  EXPECT_GT(captured.Peak(), 0.9f) << "the sum is bent near full scale, not turned down";
  const auto [first, last] = captured.Audible();
  EXPECT_NEAR(captured.Seconds(last - first), 0.5, 0.005);
}

}  // namespace
