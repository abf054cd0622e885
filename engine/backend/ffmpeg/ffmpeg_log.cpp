#include "engine/backend/ffmpeg/ffmpeg_log.hpp"

#include <cstdarg>
#include <mutex>
#include <string>

#include "engine/core/log.hpp"

extern "C" {
#include <libavutil/log.h>
}

namespace engine::ffmpeg {
namespace {

// Called on the decoding threads as well; the engine log takes lines from any thread.
void ToEngineLog(void* context, int level, const char* format, va_list args) {
  if (level > AV_LOG_ERROR) return;
  char line[1024];
  int printPrefix = 1;
  av_log_format_line2(context, level, format, args, line, sizeof line, &printPrefix);
  std::string text(line);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty()) Log::Info("ffmpeg: " + text);
}

}  // namespace

void ForwardLibraryLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(&ToEngineLog);
  });
}

}  // namespace engine::ffmpeg
