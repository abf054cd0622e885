/*
 * Stores log lines in one buffer shared by the process and echoes those at or above a threshold to
 * a sink. The level-named calls go through Write, and readers address lines by absolute index. One
 * mutex guards the lines, the drop count, the sink and the threshold.
 */
#include "engine/core/log.hpp"

#include <cstdio>

namespace engine {
namespace {

// Bounded so that a long automation session cannot grow without limit; indices stay
// absolute so `Since` keeps working after old lines are dropped.
constexpr std::size_t kKeptLines = 20000;

struct LogState {
  std::mutex mutex;
  std::vector<LogLine> lines;
  std::size_t dropped = 0;
  Log::Sink sink = [](const LogLine& line) {
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(line.level).data(), line.text.c_str());
  };
  LogLevel echoLevel = LogLevel::Warning;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  auto& s = State();
  Sink sink;
  LogLine line{level, std::string(text)};
  {
    std::lock_guard lock(s.mutex);
    if (s.lines.size() >= kKeptLines) {
      // Dropping 10000 lines at once means the costly shift of the remaining ones happens once in
      // 10000 writes, not on each.
      const std::size_t drop = kKeptLines / 2;
      s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<std::ptrdiff_t>(drop));
      s.dropped += drop;
    }
    s.lines.push_back(line);
    if (level >= s.echoLevel) sink = s.sink;
  }
  // Called on a copy after the lock is released: the mutex is not recursive, so a sink that itself
  // logs would otherwise deadlock.
  if (sink) sink(line);
}

std::vector<LogLine> Log::Since(std::size_t since) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  std::vector<LogLine> out;
  // With 10000 lines dropped, index 12000 is position 2000. An index whose line is already gone
  // starts at the oldest one kept.
  const std::size_t first = since > s.dropped ? since - s.dropped : 0;
  for (std::size_t i = first; i < s.lines.size(); ++i) out.push_back(s.lines[i]);
  return out;
}

std::size_t Log::Count() {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  return s.dropped + s.lines.size();
}

std::size_t Log::CountAtLeast(LogLevel level, std::size_t since) {
  std::size_t n = 0;
  for (const auto& line : Since(since))
    if (line.level >= level) ++n;
  return n;
}

void Log::SetSink(Sink sink) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

void Log::SetEchoLevel(LogLevel minimum) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  s.echoLevel = minimum;
}

}  // namespace engine
