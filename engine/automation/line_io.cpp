/*
 * Reads requests and writes answers as one line each through C streams, passing lengths explicitly
 * so that the text is not cut at a NUL byte.
 */
#include "engine/automation/line_io.hpp"

#include <sys/types.h>

#include <cstdlib>

namespace engine::automation {

bool ReadLine(std::FILE* in, std::string& line) {
  // getline rather than fgets: a stray NUL byte must not glue two requests together.
  char* buffer = nullptr;
  std::size_t capacity = 0;
  const ssize_t length = getline(&buffer, &capacity, in);
  if (length >= 0) line.assign(buffer, static_cast<std::size_t>(length));
  // getline may allocate even when it fails, so the buffer is freed before the result is checked.
  std::free(buffer);
  if (length < 0) return false;
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool WriteAnswer(std::FILE* out, const Json& answer) {
  std::string text = answer.dump(-1, ' ', false, Json::error_handler_t::replace);
  text += '\n';
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  // The flush stands first so that it runs even after a short write.
  return std::fflush(out) == 0 && written;
}

}  // namespace engine::automation
