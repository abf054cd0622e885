#pragma once
// A decoder on a thread of its own, a few frames ahead of the picture shown, so that no
// game frame waits for decoding. Playback counts laps (a loop starts a new lap) and each
// frame is tagged with the lap it was decoded for; frames of a lap the player has left are
// dropped. The queue is bounded and its pixel buffers are reused.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/video/video_decoder.hpp"

namespace engine {

class DecodeAhead {
 public:
  enum class Status { Opening, Ready, Failed };

  static constexpr std::size_t kQueuedFrames = 3;

  // Starts opening `file` at once, on the decoding thread.
  DecodeAhead(std::unique_ptr<VideoDecoder> decoder, std::filesystem::path file);
  // Stops the thread (a read in progress gives up) and waits for it.
  ~DecodeAhead();
  DecodeAhead(const DecodeAhead&) = delete;
  DecodeAhead& operator=(const DecodeAhead&) = delete;

  // Ready once the header is read and the first frame is decoded.
  [[nodiscard]] Status status() const;
  [[nodiscard]] std::string error() const;
  [[nodiscard]] VideoInfo info() const;

  // Whether reaching the end starts the next lap at once (read at the end).
  void SetLooping(bool loop);
  // Makes the decoder deliver lap `lap` from its first frame, unless it already is; frames
  // of earlier laps are dropped.
  void StartLap(int lap);

  // Moves the newest frame of `lap` due at `position` (seconds into the lap) into `shown`,
  // handing the buffer it held back for reuse. False when no new frame is due.
  bool TakeDue(int lap, double position, VideoFrame& shown);
  // True when the decoder has delivered the last frame of `lap` and none of it is queued.
  [[nodiscard]] bool Exhausted(int lap) const;

 private:
  struct QueuedFrame {
    VideoFrame frame;
    int lap = 0;
  };

  void Run(std::stop_token stop);
  bool DecodeOne(std::stop_token& stop, std::unique_lock<std::mutex>& lock);
  void Fail(std::string message);  // with the lock held
  void DropFramesBefore(int lap);  // with the lock held

  std::unique_ptr<VideoDecoder> decoder_;  // used by the decoding thread only
  const std::filesystem::path file_;

  mutable std::mutex mutex_;
  std::condition_variable_any wake_;
  Status status_ = Status::Opening;
  std::string error_;
  VideoInfo info_;
  std::deque<QueuedFrame> queue_;
  std::vector<std::vector<std::uint8_t>> spareBuffers_;
  int decodingLap_ = 0;
  bool atEnd_ = false;  // the decoder finished decodingLap_ and is not looping
  bool loop_ = false;
  std::optional<int> restartLap_;  // asked for and not yet begun

  std::jthread thread_;  // last: it starts after the rest is built and stops first
};

}  // namespace engine
