#pragma once
// Video decoding on the FFmpeg libraries: any container and codec they read, converted
// to RGBA with the colour matrix and range the file is tagged with.
#include <memory>

#include "engine/video/video_decoder.hpp"

namespace engine::ffmpeg {

class FfmpegVideoDecoder final : public VideoDecoder {
 public:
  FfmpegVideoDecoder();
  ~FfmpegVideoDecoder() override;
  FfmpegVideoDecoder(const FfmpegVideoDecoder&) = delete;
  FfmpegVideoDecoder& operator=(const FfmpegVideoDecoder&) = delete;

  Done Open(const std::filesystem::path& file, std::stop_token stop) override;
  [[nodiscard]] const VideoInfo& info() const override { return info_; }
  Outcome<DecodeResult> Next(VideoFrame& frame) override;
  Done Rewind() override;

 private:
  struct State;
  std::unique_ptr<State> state_;
  VideoInfo info_;
};

// Makes video players decode with FFmpeg; the libraries' own error messages go to the
// engine log as information lines. A backend calls this once at start-up.
void InstallVideoDecoder();

}  // namespace engine::ffmpeg
