#pragma once
// A video player: one clip, prepared (opened, first frame decoded) in the background, then
// played by real time so that the time scale does not slow it. A renderer shows pixels()
// and uploads them again whenever frameVersion() changes. A file that cannot be opened or
// decoded puts the player in a failed state with an error line in the log; playback state
// changes are seen at the player's Update, once a frame. A non-looping video stops at its
// end and keeps showing its last frame; a disabled player stops.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/video/decode_ahead.hpp"

namespace engine {

class VideoPlayer : public Component, public PixelSource {
 public:
  VideoPlayer();
  ~VideoPlayer() override;

  [[nodiscard]] const std::shared_ptr<VideoClip>& clip() const { return clip_; }
  // A different clip stops the player and lets go of the old one.
  void SetClip(std::shared_ptr<VideoClip> clip);
  bool loop = false;

  // Starts opening the clip in the background; isPrepared() turns true a frame or a few
  // later, or failed() does.
  void Prepare();
  // Plays from the first frame, preparing first when needed.
  void Play();
  // Ends playback and releases the decoder and the picture.
  void Stop();

  [[nodiscard]] bool isPrepared() const { return prepared_; }
  [[nodiscard]] bool isPlaying() const { return playing_; }
  [[nodiscard]] bool failed() const { return !error_.empty(); }
  [[nodiscard]] const std::string& error() const { return error_; }

  // Known once prepared.
  [[nodiscard]] double duration() const { return info_.duration; }
  [[nodiscard]] int frameCount() const { return info_.frameCount; }
  [[nodiscard]] double frameRate() const { return info_.frameRate; }
  // Seconds of the file's sound track, 0 when it has none; the player does not play it.
  [[nodiscard]] double soundDuration() const { return info_.soundDuration; }
  // Seconds into the current pass through the video.
  [[nodiscard]] double time() const { return position_; }

  // The picture to show: RGBA rows from the top, empty until the first frame is decoded.
  [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return shown_.rgba; }
  [[nodiscard]] int width() const { return shown_.width; }
  [[nodiscard]] int height() const { return shown_.height; }
  // Changes whenever pixels() does.
  [[nodiscard]] std::uint64_t frameVersion() const { return frameVersion_; }

  // The current frame as a picture source, so a RawImage shows the video.
  [[nodiscard]] const std::uint8_t* PixelData() const override { return pixels().data(); }
  [[nodiscard]] int PixelWidth() const override { return width(); }
  [[nodiscard]] int PixelHeight() const override { return height(); }
  [[nodiscard]] std::uint64_t PixelVersion() const override { return frameVersion(); }
  // Where in the video the picture shown stands, in seconds (it may lag time() when
  // decoding falls behind, never lead it).
  // 0 while a replay waits for its first picture (the last one stays up meanwhile).
  [[nodiscard]] double frameTime() const { return awaitingLapStart_ ? 0.0 : shown_.time; }

  Event<> onPrepared;
  Event<> onEnded;  // a non-looping video reached its end
  Event<const std::string&> onError;

  void Update() override;
  void OnDisable() override;

 private:
  void Release();
  void Fail(const std::string& message);
  void CheckPrepared();
  void Advance();
  void Begin();
  void End();
  void ShowDueFrame();
  void StartLapClockWhenItsFirstPictureIsThere();

  std::shared_ptr<VideoClip> clip_;
  std::unique_ptr<DecodeAhead> decoding_;
  VideoInfo info_;
  VideoFrame shown_;
  std::uint64_t frameVersion_ = 0;
  std::string error_;
  bool prepared_ = false;
  bool playing_ = false;
  bool clockRunning_ = false;  // playing and prepared: the picture follows real time
  // A replay's clock starts with its first decoded picture, so a slow restart of the
  // decoder does not skip the beginning.
  bool awaitingLapStart_ = false;
  bool loopSent_ = false;  // the loop flag as the decoding thread last heard it
  // Each pass through the video is a lap; the decoding thread tags frames with theirs.
  int lap_ = 0;
  bool lapPlayed_ = false;  // the current lap's frames have been shown: a replay needs a new one
  double startTime_ = 0;    // real time at which the current lap began
  double position_ = 0;
};

}  // namespace engine
