/*
 * Drives a background decoder from Update and keeps the picture in step with unscaled time.
 * Prepare creates the decoder and Update watches for its first frame. Begin starts the clock once
 * the player is both prepared and asked to play, whichever comes last. Advance then turns elapsed
 * time into a lap and a position and takes the frame due. Stopping, failing and changing the clip
 * all go through Release, which returns to the empty state.
 */
#include "engine/video/video_player.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"

namespace engine {

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
  if (clip == clip_) return;
  Release();
  error_.clear();
  clip_ = std::move(clip);
}

void VideoPlayer::Prepare() {
  // A failure has already dropped the decoder, so calling this again after one makes a fresh
  // attempt.
  if (decoding_) return;
  error_.clear();
  if (!clip_) {
    Fail("no clip to play");
    return;
  }
  auto decoder = VideoDecoders::Make();
  if (!decoder) {
    Fail("this build has no video decoder");
    return;
  }
  decoding_ = std::make_unique<DecodeAhead>(std::move(decoder), clip_->file);
  decoding_->SetLooping(loop);
  loopSent_ = loop;
}

void VideoPlayer::Play() {
  if (!isActiveAndEnabled()) return;  // a disabled player cannot play
  Prepare();
  if (failed()) return;
  playing_ = true;
  if (prepared_) Begin();
}

void VideoPlayer::Stop() { Release(); }

void VideoPlayer::Update() {
  if (!decoding_) return;
  // loop is a plain public field, so a change is noticed by comparing, which also spares taking
  // the decoder's lock every frame.
  if (loop != loopSent_) {
    decoding_->SetLooping(loop);
    loopSent_ = loop;
  }
  if (!prepared_) {
    CheckPrepared();
    return;
  }
  if (decoding_->status() == DecodeAhead::Status::Failed) {
    // error() returns a copy, so the message outlives the decoder that Fail destroys.
    Fail(decoding_->error());
    return;
  }
  if (awaitingLapStart_) StartLapClockWhenItsFirstPictureIsThere();
  if (clockRunning_) Advance();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::CheckPrepared() {
  switch (decoding_->status()) {
    case DecodeAhead::Status::Opening: return;
    case DecodeAhead::Status::Failed: Fail(decoding_->error()); return;
    case DecodeAhead::Status::Ready: break;
  }
  prepared_ = true;
  info_ = decoding_->info();
  // position_ is still 0, so the opening picture shows even before Play is called.
  ShowDueFrame();
  onPrepared.Invoke();
  // A listener may have stopped the player.
  if (playing_ && decoding_) Begin();
}

void VideoPlayer::Begin() {
  position_ = 0;
  // The first play uses lap 0, which is already being decoded and whose first frame may be on
  // screen. A replay needs those frames again, so it asks for the next lap.
  if (lapPlayed_) {
    ++lap_;
    decoding_->StartLap(lap_);
    awaitingLapStart_ = true;
    clockRunning_ = false;
    StartLapClockWhenItsFirstPictureIsThere();
    return;
  }
  lapPlayed_ = true;
  clockRunning_ = true;
  startTime_ = Time::unscaledTime();
  ShowDueFrame();
}

void VideoPlayer::StartLapClockWhenItsFirstPictureIsThere() {
  if (!decoding_->TakeDue(lap_, 0, shown_)) return;
  ++frameVersion_;
  awaitingLapStart_ = false;
  clockRunning_ = true;
  startTime_ = Time::unscaledTime();
}

void VideoPlayer::Advance() {
  position_ = Time::unscaledTime() - startTime_;
  const double length = info_.duration;  // above zero: the decoding thread checks it
  if (position_ >= length) {
    if (!loop) {
      position_ = length;
      ShowDueFrame();
      End();
      return;
    }
    // A long stall may pass several laps at once; only the current one is decoded.
    const double lapsPassed = std::floor(position_ / length);
    // With length 10 and 23.5 seconds elapsed, lap_ rises by 2, startTime_ by 20 and position_
    // becomes 3.5. Moving the start by whole laps, not to the present time, keeps the remainder.
    lap_ += static_cast<int>(lapsPassed);
    startTime_ += lapsPassed * length;
    position_ -= lapsPassed * length;
    decoding_->StartLap(lap_);
  }
  ShowDueFrame();
  // A stream with fewer frames than its stated length ends after its last frame.
  const double frameLength = info_.frameRate > 0 ? 1.0 / info_.frameRate : 0.0;
  // The last frame keeps its full share of time: at 25 frames per second, one at 3.96 ends at
  // 4.00.
  if (!loop && decoding_->Exhausted(lap_) && position_ >= shown_.time + frameLength) End();
}

void VideoPlayer::End() {
  playing_ = false;
  clockRunning_ = false;
  awaitingLapStart_ = false;
  // Invoked last, so a listener may call Play or Stop. The decoder and last picture are kept until
  // then, which lets a replay skip reopening.
  onEnded.Invoke();
}

void VideoPlayer::ShowDueFrame() {
  if (decoding_->TakeDue(lap_, position_, shown_)) ++frameVersion_;
}

void VideoPlayer::Release() {
  decoding_.reset();
  prepared_ = false;
  playing_ = false;
  clockRunning_ = false;
  awaitingLapStart_ = false;
  lap_ = 0;
  lapPlayed_ = false;
  position_ = 0;
  info_ = {};
  if (shown_.width != 0 || !shown_.rgba.empty()) {
    shown_ = {};
    // The version counts on across clips and is never reset, so a renderer cannot take a new
    // clip's picture for one it has already uploaded.
    ++frameVersion_;
  }
}

void VideoPlayer::Fail(const std::string& message) {
  // Release comes first because it clears the playback state but leaves error_ alone; listeners
  // then find the player already stopped and failed.
  Release();
  error_ = message;
  const std::string what = clip_ ? "video " + clip_->path : "video player " + name();
  Log::Error(what + ": " + message);
  onError.Invoke(error_);
}

}  // namespace engine
