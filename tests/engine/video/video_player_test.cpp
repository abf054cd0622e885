/*
 * Drives a VideoPlayer component through whole game frames while real files are decoded in the
 * background. Tests start the player, step until it is prepared or has failed, then step a known
 * number of frames and compare its clock, picture and event counts. Because decoding runs in wall
 * time and the clock in game frames, waits are bounded by time, and picture checks allow lag but
 * never a picture ahead of the clock.
 */
#include "engine/video/video_player.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/resources.hpp"
#include "tests/engine/video/damaged_videos.hpp"
#include "tests/engine/video/hang_watchdog.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;

class VideoPlayerTest : public testing_support::GameTest {
 protected:
  // The base set-up must come first, since the player is created inside the running game. The
  // listeners only count, so tests can check that an event fired once or not at all.
  void SetUp() override {
    GameTest::SetUp();
    player_ = GameObject::Create("intro video")->AddComponent<VideoPlayer>();
    player_->onPrepared.AddListener([this] { ++prepared_; });
    player_->onEnded.AddListener([this] { ++ended_; });
    player_->onError.AddListener([this](const std::string&) { ++errors_; });
  }

  // Runs game frames until `done` holds; false after `limit` of wall time. The small
  // pause lets the decoding thread keep up about as it would at the real frame rate.
  template <typename Done>
  bool StepUntil(Done done, std::chrono::milliseconds limit = 10s) {
    // The condition is tested before stepping, so one that already holds costs no game frame.
    return video_test::WaitFor(
        [&] {
          if (done()) return true;
          Step();
          return false;
        },
        limit);
  }
  // Runs exactly this many frames whatever the player does, so 60 of them are one second on its
  // clock.
  void StepPaced(int frames) {
    for (int i = 0; i < frames; ++i) {
      Step();
      std::this_thread::sleep_for(1ms);
    }
  }

  // Longer than the 10 s limit of StepUntil, so a condition that never comes true fails its own
  // test first; this ends the program only when a call itself hangs.
  video_test::HangWatchdog watchdog_{60s};
  VideoPlayer* player_ = nullptr;
  int prepared_ = 0;
  int ended_ = 0;
  int errors_ = 0;
};

TEST_F(VideoPlayerTest, PlaysTheIntroForItsLengthByRealTimeThenKeepsItsLastPicture) {
  player_->SetClip(Resources::Load<VideoClip>(video_test::kLandscapeIntro));
  ASSERT_NE(player_->clip(), nullptr);
  // If the player followed scaled time, the 3.6 s would take 864 frames and run into the cap of
  // 400 below.
  Time::SetTimeScale(0.25f);  // game time runs slow; the video does not

  player_->Prepare();
  // Prepare returns before the first frame is there; readiness shows only after later game frames.
  EXPECT_FALSE(player_->isPrepared());
  ASSERT_TRUE(StepUntil([&] { return player_->isPrepared(); }));
  EXPECT_EQ(prepared_, 1);
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_EQ(player_->width(), 1560);
  EXPECT_EQ(player_->height(), 720);
  EXPECT_EQ(player_->pixels().size(), 1560u * 720u * 4u);
  EXPECT_EQ(player_->frameCount(), 108);
  EXPECT_NEAR(player_->duration(), 3.6, 1e-6);
  const auto preparedVersion = player_->frameVersion();
  EXPECT_GT(preparedVersion, 0u);

  player_->Play();
  EXPECT_TRUE(player_->isPlaying());
  int frames = 0;
  double lastFrameTime = 0;
  while (player_->isPlaying() && frames < 400) {
    StepPaced(1);
    ++frames;
    // The picture may lag the clock when decoding falls behind; it never runs ahead.
    ASSERT_LE(player_->frameTime(), player_->time() + 1e-6);
    ASSERT_GE(player_->frameTime(), lastFrameTime);
    lastFrameTime = player_->frameTime();
  }
  EXPECT_NEAR(frames, 216, 1);  // 3.6 s of 1/60 s frames
  EXPECT_EQ(ended_, 1);
  // A loose bound: the clip has 108 frames, but pictures may be skipped when decoding falls
  // behind.
  EXPECT_GT(player_->frameVersion(), preparedVersion + 10);
  EXPECT_TRUE(player_->isPrepared());
  EXPECT_EQ(player_->pixels().size(), 1560u * 720u * 4u);
  EXPECT_TRUE(ProblemsLogged().empty());

  // Playing again starts over from the first frame: the clock waits for it, however
  // long the decoder takes to start again, and the picture never runs ahead.
  player_->Play();
  const auto endVersion = player_->frameVersion();
  int waited = 0;
  // The version, not the frame time, tells when the new first frame arrives, because the old
  // picture stays up until then. The cap of 300 ends the wait if it never does.
  while (player_->frameVersion() == endVersion && waited < 300) {
    EXPECT_LE(player_->frameTime(), player_->time() + 1e-6);
    StepPaced(1);
    ++waited;
  }
  ASSERT_GT(player_->frameVersion(), endVersion);
  EXPECT_EQ(player_->frameTime(), 0.0);
  StepPaced(60);
  EXPECT_TRUE(player_->isPlaying());
  // 60 frames of 1/60 s make 1.0 s, counted from the first frame's arrival and not from Play; 0.05
  // allows three frames of slack.
  EXPECT_NEAR(player_->time(), 1.0, 0.05);
  EXPECT_LE(player_->frameTime(), player_->time() + 1e-6);
}

TEST_F(VideoPlayerTest, PlayWithoutPrepareWaitsForTheFirstFrameThenLoopsOnPastTheEnd) {
  player_->SetClip(Resources::Load<VideoClip>(video_test::kPortraitIntro));
  player_->loop = true;
  player_->Play();
  EXPECT_TRUE(player_->isPlaying());
  ASSERT_TRUE(StepUntil([&] { return player_->isPrepared(); }));
  // The clock stands still until the first frame is ready, however many frames the wait took.
  EXPECT_EQ(player_->time(), 0.0);
  EXPECT_EQ(player_->width(), 720);

  bool wrapped = false;
  double lastFrameTime = player_->frameTime();
  for (int i = 0; i < 360; ++i) {  // 6 s
    StepPaced(1);
    // Within one lap the picture's time never falls, so a drop means the video went back to its
    // start.
    wrapped = wrapped || player_->frameTime() < lastFrameTime;
    lastFrameTime = player_->frameTime();
  }
  EXPECT_TRUE(player_->isPlaying());
  EXPECT_TRUE(wrapped);
  // The lap carries its remainder over: 6.0 s less one length of 3.6 s is 2.4 s. The tolerance is
  // little more than one frame of 1/60 s, so a clock reset to zero at the wrap would soon show.
  EXPECT_NEAR(player_->time(), 6.0 - 3.6, 0.02);
  EXPECT_EQ(ended_, 0);
}

TEST_F(VideoPlayerTest, StopLetsGoOfThePictureAndDisablingStops) {
  player_->SetClip(Resources::Load<VideoClip>(video_test::kLandscapeIntro));
  player_->Play();
  ASSERT_TRUE(StepUntil([&] { return player_->isPrepared(); }));
  StepPaced(30);
  const auto version = player_->frameVersion();
  player_->Stop();
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_FALSE(player_->isPrepared());
  EXPECT_TRUE(player_->pixels().empty());
  // Dropping the picture raises the version too, so code that watches it learns that the pixels
  // are gone.
  EXPECT_GT(player_->frameVersion(), version);
  EXPECT_EQ(ended_, 0);

  player_->Play();
  ASSERT_TRUE(StepUntil([&] { return player_->isPrepared(); }));
  EXPECT_TRUE(player_->isPlaying());
  player_->gameObject().SetActive(false);
  EXPECT_FALSE(player_->isPlaying());
  // Play has no effect while the game object is inactive.
  player_->Play();
  EXPECT_FALSE(player_->isPlaying());
}

TEST_F(VideoPlayerTest, DamagedFilesFailCleanlyWithAnErrorLine) {
  testing_support::TempFolder folder;
  for (const auto& damaged : video_test::WriteDamagedVideos(folder.path())) {
    // Built by hand because these files are not resources; `path` only has to give the name
    // expected in the log line.
    auto clip = std::make_shared<VideoClip>();
    clip->path = "damaged/" + damaged.name;
    clip->file = damaged.file;
    // One player goes through all the files, so each round also checks that a failed player can
    // take a new clip and start afresh. Errors are therefore compared with the count before the
    // round.
    player_->SetClip(clip);
    const int errorsBefore = errors_;
    player_->Play();
    ASSERT_TRUE(StepUntil([&] { return player_->failed(); })) << damaged.name;
    EXPECT_FALSE(player_->isPrepared()) << damaged.name;
    EXPECT_FALSE(player_->isPlaying()) << damaged.name;
    EXPECT_TRUE(player_->pixels().empty()) << damaged.name;
    EXPECT_EQ(errors_, errorsBefore + 1) << damaged.name;
    EXPECT_TRUE(Logged("video damaged/" + damaged.name + ": " + player_->error()))
        << damaged.name << ": " << player_->error();
    Step(10);  // a failed player stays quiet
    EXPECT_EQ(errors_, errorsBefore + 1) << damaged.name;
  }
  EXPECT_EQ(prepared_, 0);
}

TEST_F(VideoPlayerTest, NoClipIsAFailureToo) {
  // This failure shows within Play itself, with no game frame run. With no clip path to name, the
  // log line uses the game object's name from SetUp.
  player_->Play();
  EXPECT_TRUE(player_->failed());
  EXPECT_FALSE(player_->isPlaying());
  EXPECT_TRUE(Logged("video player intro video: no clip to play"));
}

}  // namespace
}  // namespace engine
