/*
 * Decodes a landscape and a portrait intro clip from start to end through FfmpegVideoDecoder,
 * checking size, timing, frame order, colours and a rewind, then gives Open damaged files and a
 * misleading name that it must refuse with a reason. The parameterised test runs once per Intro
 * value and judges pixels through IsSky.
 */
#include "engine/backend/ffmpeg/ffmpeg_video_decoder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

#include "engine/resources/resources.hpp"
#include "tests/engine/video/damaged_videos.hpp"
#include "tests/engine/video/hang_watchdog.hpp"
#include "tests/support/engine/temp_folder.hpp"

namespace engine {
namespace {

using ffmpeg::FfmpegVideoDecoder;

// The sky blue every intro starts on and fades back into (#7ADEFF in the generator).
constexpr int kSky[3] = {0x7A, 0xDE, 0xFF};

// Rows are packed with four bytes per pixel: at width 1560, pixel (8, 8) starts at byte (8 * 1560
// + 8) * 4 = 49952. Each colour channel may be off by 6, so red passes from 116 to 128, but alpha
// must be exactly 255. The caller keeps x and y inside the frame.
bool IsSky(const VideoFrame& frame, int x, int y) {
  const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
  for (int c = 0; c < 3; ++c)
    if (std::abs(frame.rgba[at + c] - kSky[c]) > 6) return false;
  return frame.rgba[at + 3] == 255;
}

struct Intro {
  const char* path;
  int width;
  int height;
};

class FfmpegVideoDecoderTest : public ::testing::TestWithParam<Intro> {
 protected:
  // As a fixture member it is built anew for each Intro, so each layout gets its own 60 seconds.
  video_test::HangWatchdog watchdog_{std::chrono::seconds(60)};
};

TEST_P(FfmpegVideoDecoderTest, DecodesEveryFrameOfTheIntroInOrderAndAgainAfterRewind) {
  const Intro intro = GetParam();
  const auto clip = Resources::Load<VideoClip>(intro.path);
  ASSERT_NE(clip, nullptr) << intro.path;
  EXPECT_EQ(clip->file.extension(), ".mp4");

  FfmpegVideoDecoder decoder;
  const Done opened = decoder.Open(clip->file, {});
  ASSERT_TRUE(opened) << opened.error;
  EXPECT_EQ(decoder.info().width, intro.width);
  EXPECT_EQ(decoder.info().height, intro.height);
  EXPECT_EQ(decoder.info().frameCount, 108);
  EXPECT_NEAR(decoder.info().duration, 3.6, 1e-6);
  EXPECT_NEAR(decoder.info().frameRate, 30.0, 1e-9);
  EXPECT_NEAR(decoder.info().soundDuration, 3.6, 0.05) << "the intro's jingle track";

  std::vector<VideoFrame> kept;  // the first, one from the middle, the last
  VideoFrame frame;
  int count = 0;
  Outcome<DecodeResult> next;
  // The assignment keeps the last outcome, so the check after the loop can tell a normal end from
  // a decoding error.
  while ((next = decoder.Next(frame)).value == DecodeResult::Frame) {
    ASSERT_EQ(frame.width, intro.width);
    ASSERT_EQ(frame.height, intro.height);
    ASSERT_EQ(frame.rgba.size(), static_cast<std::size_t>(intro.width) * intro.height * 4);
    // A dropped, repeated or swapped frame shifts the time by at least 1/30 s and fails here;
    // frame 54 must read 1.8 s.
    ASSERT_NEAR(frame.time, count / 30.0, 1e-6) << "frame " << count;
    if (count == 0 || count == 54) kept.push_back(frame);
    ++count;
  }
  // The loop's last call delivered no frame, so this relies on it leaving the previous picture in
  // place. With 108 frames, kept holds frames 0, 54 and 107.
  kept.push_back(frame);
  EXPECT_EQ(next.value, DecodeResult::End) << next.error;
  EXPECT_EQ(count, 108);

  // Colours come out as the generator drew them (matrix and range undone), and the
  // middle of the intro shows something other than the sky.
  for (const VideoFrame* f : {&kept[0], &kept[2]}) {
    EXPECT_TRUE(IsSky(*f, 0, 0));
    EXPECT_TRUE(IsSky(*f, f->width - 1, f->height - 1));
  }
  int notSky = 0;
  // Either layout gives 195 * 90 = 17550 sampled pixels.
  for (int y = 0; y < intro.height; y += 8)
    for (int x = 0; x < intro.width; x += 8) notSky += IsSky(kept[1], x, y) ? 0 : 1;
  EXPECT_GT(notSky, 100);

  const Done rewound = decoder.Rewind();
  ASSERT_TRUE(rewound) << rewound.error;
  next = decoder.Next(frame);
  ASSERT_EQ(next.value, DecodeResult::Frame) << next.error;
  EXPECT_EQ(frame.time, 0.0);
  EXPECT_TRUE(frame.rgba == kept[0].rgba);
}

INSTANTIATE_TEST_SUITE_P(BothLayouts, FfmpegVideoDecoderTest,
                         ::testing::Values(Intro{video_test::kLandscapeIntro, 1560, 720},
                                           Intro{video_test::kPortraitIntro, 720, 1560}));

TEST(FfmpegVideoDecoderDamageTest, DamagedFilesFailToOpenWithAReason) {
  video_test::HangWatchdog watchdog(std::chrono::seconds(60));
  testing_support::TempFolder folder;
  for (const auto& damaged : video_test::WriteDamagedVideos(folder.path())) {
    FfmpegVideoDecoder decoder;
    const Done opened = decoder.Open(damaged.file, {});
    EXPECT_FALSE(opened) << damaged.name;
    EXPECT_FALSE(opened.error.empty()) << damaged.name;
    VideoFrame frame;
    // After a failed Open, Next must still return a failure.
    EXPECT_FALSE(decoder.Next(frame)) << damaged.name;
  }
}

TEST(FfmpegVideoDecoderDamageTest, CutShortIsToldApart) {
  testing_support::TempFolder folder;
  const auto damaged = video_test::WriteDamagedVideos(folder.path());
  FfmpegVideoDecoder decoder;
  // Relies on WriteDamagedVideos listing the cut-short file first.
  const Done opened = decoder.Open(damaged.front().file, {});
  ASSERT_FALSE(opened);
  EXPECT_EQ(opened.error, "the file ends before its last frame (cut short)");
}

TEST(FfmpegVideoDecoderDamageTest, ReachesNoFileOutsideTheOneNamed) {
  // A name that reads as another protocol is still a file name.
  FfmpegVideoDecoder decoder;
  const Done opened = decoder.Open("pipe:0", {});
  EXPECT_FALSE(opened);
  // FFmpeg's pipe protocol would take this name as standard input; this error shows it was looked
  // up on disk.
  EXPECT_NE(opened.error.find("No such file"), std::string::npos) << opened.error;
}

}  // namespace
}  // namespace engine
