/*
 * Runs a decoder on its own thread and passes its frames to the player through a small queue. One
 * mutex guards the state both sides use; the thread lets go of it around Open, Rewind and Next, so
 * the player's calls do not wait for decoding. StartLap only leaves a request, which the thread
 * meets by rewinding and tagging later frames with the new lap. TakeDue collects the frames and
 * gives used pixel buffers back.
 */
#include "engine/video/decode_ahead.hpp"

#include <algorithm>

namespace engine {
namespace {

// Playback positions are differences of frame clocks; a frame due "now" must not wait a
// frame for rounding.
constexpr double kDueTolerance = 1e-6;

}  // namespace

DecodeAhead::DecodeAhead(std::unique_ptr<VideoDecoder> decoder, std::filesystem::path file)
    : decoder_(std::move(decoder)),
      file_(std::move(file)),
      thread_([this](std::stop_token stop) { Run(stop); }) {}

DecodeAhead::~DecodeAhead() = default;

DecodeAhead::Status DecodeAhead::status() const {
  std::lock_guard lock(mutex_);
  return status_;
}

std::string DecodeAhead::error() const {
  std::lock_guard lock(mutex_);
  return error_;
}

VideoInfo DecodeAhead::info() const {
  std::lock_guard lock(mutex_);
  return info_;
}

void DecodeAhead::SetLooping(bool loop) {
  std::lock_guard lock(mutex_);
  loop_ = loop;
}

void DecodeAhead::StartLap(int lap) {
  std::lock_guard lock(mutex_);
  DropFramesBefore(lap);
  // A restart still pending counts as the current lap, so asking again does not rewind twice:
  // while lap 3 is pending, StartLap(3) changes nothing and StartLap(4) replaces the request.
  if (restartLap_.value_or(decodingLap_) >= lap) return;
  restartLap_ = lap;
  wake_.notify_all();
}

bool DecodeAhead::TakeDue(int lap, double position, VideoFrame& shown) {
  std::lock_guard lock(mutex_);
  DropFramesBefore(lap);
  bool took = false;
  // Later due frames overwrite earlier ones, so a late caller skips ahead. With frames at 0.00,
  // 0.04 and 0.08 and position 0.05, the one at 0.04 is shown and 0.08 stays queued.
  while (!queue_.empty() && queue_.front().lap == lap &&
         queue_.front().frame.time <= position + kDueTolerance) {
    if (shown.rgba.capacity() > 0) spareBuffers_.push_back(std::move(shown.rgba));
    shown = std::move(queue_.front().frame);
    queue_.pop_front();
    took = true;
  }
  // The decoding thread may be asleep on a full queue; taking a frame makes room.
  if (took) wake_.notify_all();
  return took;
}

bool DecodeAhead::Exhausted(int lap) const {
  std::lock_guard lock(mutex_);
  // A pending restart makes atEnd_ out of date, so it rules out exhaustion.
  return atEnd_ && !restartLap_ && decodingLap_ == lap &&
         std::none_of(queue_.begin(), queue_.end(),
                      [&](const QueuedFrame& f) { return f.lap >= lap; });
}

void DecodeAhead::Run(std::stop_token stop) {
  const Done opened = decoder_->Open(file_, stop);
  std::unique_lock lock(mutex_);
  if (!opened) {
    // A stop during opening is the owner letting go, not a failure to report.
    if (!stop.stop_requested()) Fail(opened.error);
    return;
  }
  info_ = decoder_->info();
  if (info_.width <= 0 || info_.height <= 0 || info_.duration <= 0 || info_.frameRate <= 0) {
    Fail("the video's size, length or frame rate is unknown");
    return;
  }
  while (!stop.stop_requested()) {
    // Waiting releases the lock. At the end of a video the thread sleeps here rather than exiting,
    // so that a replay can still rewind it. False means a stop came with nothing to do.
    const bool hasWork = wake_.wait(lock, stop, [&] {
      return restartLap_.has_value() || (!atEnd_ && queue_.size() < kQueuedFrames);
    });
    if (!hasWork || !DecodeOne(stop, lock)) return;
  }
}

bool DecodeAhead::DecodeOne(std::stop_token& stop, std::unique_lock<std::mutex>& lock) {
  if (restartLap_) {
    const int lap = *restartLap_;
    lock.unlock();
    const Done rewound = decoder_->Rewind();
    lock.lock();
    if (!rewound) {
      Fail("cannot go back to the first frame: " + rewound.error);
      return false;
    }
    // A newer lap may have been asked for while rewinding; it rewinds again.
    if (restartLap_ == lap) restartLap_.reset();
    decodingLap_ = lap;
    atEnd_ = false;
    DropFramesBefore(lap);
    return true;
  }

  VideoFrame frame;
  if (!spareBuffers_.empty()) {
    frame.rgba = std::move(spareBuffers_.back());
    spareBuffers_.pop_back();
  }
  lock.unlock();
  const Outcome<DecodeResult> next = decoder_->Next(frame);
  lock.lock();
  if (stop.stop_requested()) return false;

  if (!next) {
    Fail(next.error);
    return false;
  }
  const DecodeResult result = *next.value;
  // A frame decoded while a restart was asked for belongs to the lap being left.
  if (result == DecodeResult::Frame && !restartLap_) {
    queue_.push_back({std::move(frame), decodingLap_});
    // Set under the same lock as the push, so whoever sees Ready also finds the first frame
    // queued.
    if (status_ == Status::Opening) status_ = Status::Ready;
    return true;
  }
  if (frame.rgba.capacity() > 0) spareBuffers_.push_back(std::move(frame.rgba));
  if (result == DecodeResult::End && !restartLap_) {
    if (status_ == Status::Opening) {
      Fail("the video has no frames");
      return false;
    }
    if (loop_)
      restartLap_ = decodingLap_ + 1;
    else
      atEnd_ = true;
  }
  return true;
}

void DecodeAhead::Fail(std::string message) {
  status_ = Status::Failed;
  // The text is never left empty, because VideoPlayer::failed() tells failure by a non-empty
  // error.
  error_ = message.empty() ? "the video cannot be decoded" : std::move(message);
  queue_.clear();
}

void DecodeAhead::DropFramesBefore(int lap) {
  // Checking the front is enough: laps only rise, so the queue is ordered by lap.
  while (!queue_.empty() && queue_.front().lap < lap) {
    spareBuffers_.push_back(std::move(queue_.front().frame.rgba));
    queue_.pop_front();
  }
}

}  // namespace engine
