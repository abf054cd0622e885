#pragma once
// What the video player needs from a decoder: open a file, then its frames one after
// another as RGBA pixels, and back to the first frame for a loop. A backend provides the
// implementation and installs a factory for it; the player never names a library.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "engine/core/outcome.hpp"

namespace engine {

struct VideoInfo {
  int width = 0;
  int height = 0;
  double duration = 0;   // seconds
  double frameRate = 0;  // frames per second
  int frameCount = 0;
  // Seconds of the file's sound track, 0 when it has none. The player shows pictures
  // only: whoever plays the video plays its sound as a clip of its own, started with it.
  double soundDuration = 0;
};

struct VideoFrame {
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  int width = 0;
  int height = 0;
  double time = 0;  // presentation time in seconds from the first frame
};

enum class DecodeResult { Frame, End };

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;

  // Reads the file's header. A stop request makes a slow read give up. Fails, saying why,
  // when the file is missing, is not a video or is cut short.
  virtual Done Open(const std::filesystem::path& file, std::stop_token stop) = 0;
  [[nodiscard]] virtual const VideoInfo& info() const = 0;
  // The next frame in presentation order into `frame` (its buffer is reused), or the end
  // of the video; fails, saying why, when the frame cannot be read or decoded.
  virtual Outcome<DecodeResult> Next(VideoFrame& frame) = 0;
  // Back to the first frame.
  virtual Done Rewind() = 0;
};

class VideoDecoders {
 public:
  using Factory = std::function<std::unique_ptr<VideoDecoder>()>;
  // Called once by the backend at start-up; an empty factory removes it.
  static void SetFactory(Factory factory);
  // A new decoder, or nullptr when this build installed none.
  [[nodiscard]] static std::unique_ptr<VideoDecoder> Make();
};

}  // namespace engine
