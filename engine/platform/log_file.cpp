/*
 * Appends log lines to a file and, once the file reaches its limit, renames it with ".1" added and
 * goes on in an empty one. Open hands the stream and the starting size to the constructor, and
 * from there each Write adds to size_ and decides whether to rotate. Write holds the mutex
 * throughout, so Rotate needs no lock of its own.
 */
#include "engine/platform/log_file.hpp"

#include <chrono>
#include <string>
#include <system_error>

namespace engine {
namespace {

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Outcome<std::unique_ptr<LogFile>> LogFile::Open(const std::filesystem::path& file,
                                                std::size_t limitBytes) {
  using Result = Outcome<std::unique_ptr<LogFile>>;
  // Append mode keeps the lines of earlier runs, which is why the count must start from the size
  // the file already has.
  std::FILE* out = std::fopen(file.c_str(), "ab");
  if (!out) return Result::Failed("the log file " + file.string() + " cannot be opened");
  std::error_code ec;
  const auto size = std::filesystem::file_size(file, ec);
  return {std::unique_ptr<LogFile>(
              new LogFile(file, out, ec ? 0 : static_cast<std::size_t>(size), limitBytes)),
          {}};
}

LogFile::LogFile(std::filesystem::path file, std::FILE* out, std::size_t size, std::size_t limit)
    : file_(std::move(file)), out_(out), size_(size), limit_(limit), start_(SecondsNow()) {
  if (size_ >= limit_) Rotate();
}

LogFile::~LogFile() {
  if (out_) std::fclose(out_);
}

void LogFile::Rotate() {
  if (out_) std::fclose(out_);
  std::error_code ec;
  // A failed rename is ignored: "wb" empties the file anyway, so it still starts again from zero.
  // If the reopening fails, out_ is null and later writes return early.
  std::filesystem::rename(file_, std::filesystem::path(file_.string() + ".1"), ec);
  out_ = std::fopen(file_.c_str(), "wb");
  size_ = 0;
}

void LogFile::Write(const LogLine& line) {
  std::lock_guard lock(mutex_);
  if (!out_) return;
  char stamp[48];
  const int n = std::snprintf(stamp, sizeof stamp, "%10.3f [%s] ", SecondsNow() - start_,
                              LogLevelName(line.level).data());
  // One line a line: a text with line breaks (a server's message) cannot make a line of
  // its own that reads as the game's.
  std::string text;
  text.reserve(line.text.size());
  for (const char c : line.text) {
    // A line feed becomes the four characters \x0A. Without the cast, bytes from 0x80 up could be
    // negative and be escaped, breaking UTF-8 text.
    if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') {
      text += c;
    } else {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02X",
                    static_cast<unsigned>(static_cast<unsigned char>(c)));
      text += escaped;
    }
  }
  const std::size_t written = std::fwrite(stamp, 1, static_cast<std::size_t>(n), out_) +
                              std::fwrite(text.data(), 1, text.size(), out_) +
                              std::fwrite("\n", 1, 1, out_);
  // Flushed line by line: a crash must not take the last lines, the ones a report needs.
  std::fflush(out_);
  size_ += written;
  if (size_ >= limit_) Rotate();
}

}  // namespace engine
