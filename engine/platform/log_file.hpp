#pragma once
// The log kept on disk for a bug report: every line of the engine's log, with the time since
// the start and its level, in "marulo.log" in the data folder. When the file passes its size
// the previous one becomes "marulo.log.1" (replacing an older one), so the two never take
// more than twice the limit. Lines from any thread may be written at once; each is whole.
//
//   auto file = engine::LogFile::Open(dataFolder / "marulo.log", 2 << 20);
//   engine::Log::SetSink([&](const engine::LogLine& line) { if (file) file->Write(line); });
//
// A file that cannot be opened or written gives no lines and no error beyond its first
// failure, which the opener reports: the game plays on without its log.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/core/log.hpp"
#include "engine/core/outcome.hpp"

namespace engine {

class LogFile {
 public:
  static constexpr std::size_t kDefaultLimit = std::size_t{2} << 20;

  [[nodiscard]] static Outcome<std::unique_ptr<LogFile>> Open(
      const std::filesystem::path& file, std::size_t limitBytes = kDefaultLimit);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  void Write(const LogLine& line);

 private:
  LogFile(std::filesystem::path file, std::FILE* out, std::size_t size, std::size_t limit);
  void Rotate();

  std::mutex mutex_;
  std::filesystem::path file_;
  std::FILE* out_ = nullptr;
  std::size_t size_ = 0;
  std::size_t limit_ = 0;
  double start_ = 0;
};

}  // namespace engine
