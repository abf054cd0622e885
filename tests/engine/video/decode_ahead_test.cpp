#include "engine/video/decode_ahead.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "tests/engine/video/hang_watchdog.hpp"

namespace engine {
namespace {

using video_test::WaitFor;

// A decoder of made-up frames: frame n is filled with the byte n and stands at n / fps.
// Its header always claims ten frames; `frames` is how many it really has.
struct Script {
  int frames = 10;
  double fps = 10;
  int failAt = -1;  // Next() fails on this frame
  bool openFails = false;
  bool openWaitsForStop = false;          // a read that never finishes on its own
  std::atomic<bool> openMayFinish{true};  // held false, the file stays opening
  std::atomic<int> decoded{0};
};

class ScriptedDecoder final : public VideoDecoder {
 public:
  explicit ScriptedDecoder(Script& script) : script_(script) {}

  Done Open(const std::filesystem::path&, std::stop_token stop) override {
    if (script_.openWaitsForStop) {
      while (!stop.stop_requested()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return Done::Failed("stopped");
    }
    while (!script_.openMayFinish && !stop.stop_requested())
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (script_.openFails) return Done::Failed("not a video");
    info_ = {4, 2, script_.fps > 0 ? 10 / script_.fps : 0.0, script_.fps, 10};
    return Done::Success();
  }
  [[nodiscard]] const VideoInfo& info() const override { return info_; }
  Outcome<DecodeResult> Next(VideoFrame& frame) override {
    if (next_ == script_.failAt) return Outcome<DecodeResult>::Failed("damaged frame");
    if (next_ >= script_.frames) return {DecodeResult::End, {}};
    frame.rgba.assign(4 * 2 * 4, static_cast<std::uint8_t>(next_));
    frame.width = 4;
    frame.height = 2;
    frame.time = next_ / script_.fps;
    ++next_;
    ++script_.decoded;
    return {DecodeResult::Frame, {}};
  }
  Done Rewind() override {
    next_ = 0;
    return Done::Success();
  }

 private:
  Script& script_;
  VideoInfo info_;
  int next_ = 0;
};

class DecodeAheadTest : public ::testing::Test {
 protected:
  void Start() {
    ahead_ = std::make_unique<DecodeAhead>(std::make_unique<ScriptedDecoder>(script_), "clip");
  }
  // Takes frames due at `position` of `lap` until the one shown is frame `number`.
  bool TakeUntil(int lap, double position, int number) {
    return WaitFor([&] {
      ahead_->TakeDue(lap, position, shown_);
      return !shown_.rgba.empty() && shown_.rgba[0] == number;
    });
  }

  video_test::HangWatchdog watchdog_{std::chrono::seconds(30)};
  Script script_;
  std::unique_ptr<DecodeAhead> ahead_;
  VideoFrame shown_;
};

TEST_F(DecodeAheadTest, HandsOutDueFramesInOrderAndDecodesOnlyAFewAhead) {
  Start();
  ASSERT_TRUE(WaitFor([&] { return ahead_->status() == DecodeAhead::Status::Ready; }));
  EXPECT_EQ(ahead_->info().frameCount, 10);
  ASSERT_TRUE(WaitFor([&] { return script_.decoded == int(DecodeAhead::kQueuedFrames); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(30));
  EXPECT_EQ(script_.decoded, int(DecodeAhead::kQueuedFrames));

  // Nothing is handed out before it is due; a late taker gets the newest due frame.
  ASSERT_TRUE(TakeUntil(0, 0.0, 0));
  EXPECT_FALSE(ahead_->TakeDue(0, 0.05, shown_));
  ASSERT_TRUE(TakeUntil(0, 0.25, 2));
  EXPECT_DOUBLE_EQ(shown_.time, 0.2);
  EXPECT_FALSE(ahead_->Exhausted(0));
  ASSERT_TRUE(TakeUntil(0, 5.0, 9));
  EXPECT_TRUE(WaitFor([&] { return ahead_->Exhausted(0); }));
  EXPECT_EQ(script_.decoded, 10);
}

TEST_F(DecodeAheadTest, LoopingGoesOnIntoTheNextLap) {
  script_.frames = 3;
  script_.openMayFinish = false;  // looping is set before the first lap can end
  Start();
  ahead_->SetLooping(true);
  script_.openMayFinish = true;
  ASSERT_TRUE(TakeUntil(0, 1.0, 2));
  // Frames of the next lap wait for the player to get there.
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(ahead_->TakeDue(0, 1.0, shown_));
  EXPECT_FALSE(ahead_->Exhausted(0));
  ASSERT_TRUE(TakeUntil(1, 0.0, 0));
  ASSERT_TRUE(TakeUntil(1, 0.15, 1));
}

TEST_F(DecodeAheadTest, AStartedLapBeginsAtTheFirstFrameAfterTheEndOrMidway) {
  Start();
  ASSERT_TRUE(TakeUntil(0, 5.0, 9));
  ASSERT_TRUE(WaitFor([&] { return ahead_->Exhausted(0); }));
  ahead_->StartLap(1);
  EXPECT_FALSE(ahead_->Exhausted(1));
  ASSERT_TRUE(TakeUntil(1, 0.0, 0));
  ASSERT_TRUE(TakeUntil(1, 0.35, 3));

  // Midway: what was decoded for the lap left behind never shows.
  ahead_->StartLap(2);
  ASSERT_TRUE(WaitFor([&] { return ahead_->TakeDue(2, 0.0, shown_); }));
  EXPECT_EQ(shown_.rgba[0], 0);
  EXPECT_EQ(shown_.time, 0.0);
}

TEST_F(DecodeAheadTest, FailuresEndInTheFailedStateWithTheReason) {
  struct Case {
    const char* name;
    void (*arrange)(Script&);
    const char* error;
  };
  const Case cases[] = {
      {"open", [](Script& s) { s.openFails = true; }, "not a video"},
      {"no frames", [](Script& s) { s.frames = 0; }, "the video has no frames"},
      {"no frame rate", [](Script& s) { s.fps = 0; },
       "the video's size, length or frame rate is unknown"},
      {"midway", [](Script& s) { s.failAt = 4; }, "damaged frame"},
  };
  for (const Case& c : cases) {
    script_.frames = 10;
    script_.fps = 10;
    script_.failAt = -1;
    script_.openFails = false;
    c.arrange(script_);
    Start();
    // Frames are taken as they come, as a playing video would.
    EXPECT_TRUE(WaitFor([&] {
      ahead_->TakeDue(0, 100.0, shown_);
      return ahead_->status() == DecodeAhead::Status::Failed;
    })) << c.name;
    EXPECT_EQ(ahead_->error(), c.error) << c.name;
    EXPECT_FALSE(ahead_->TakeDue(0, 100.0, shown_)) << c.name;
  }
}

TEST_F(DecodeAheadTest, LettingGoWhileOpeningDoesNotWaitForTheRead) {
  script_.openWaitsForStop = true;
  Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(ahead_->status(), DecodeAhead::Status::Opening);
  const auto before = std::chrono::steady_clock::now();
  ahead_.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(500));
}

}  // namespace
}  // namespace engine
