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

namespace engine {

struct VideoInfo {
  int width = 0;
  int height = 0;
  double duration = 0;   // seconds
  double frameRate = 0;  // frames per second
  int frameCount = 0;
};

struct VideoFrame {
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
  int width = 0;
  int height = 0;
  double time = 0;  // presentation time in seconds from the first frame
};

enum class DecodeResult { Frame, End, Failed };

class VideoDecoder {
 public:
  virtual ~VideoDecoder() = default;

  // Reads the file's header. A stop request makes a slow read give up. False, with
  // `error` saying why, when the file is missing, is not a video or is cut short.
  virtual bool Open(const std::filesystem::path& file, std::stop_token stop,
                    std::string& error) = 0;
  [[nodiscard]] virtual const VideoInfo& info() const = 0;
  // The next frame in presentation order, into `frame` (its buffer is reused).
  virtual DecodeResult Next(VideoFrame& frame, std::string& error) = 0;
  // Back to the first frame.
  virtual bool Rewind(std::string& error) = 0;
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
