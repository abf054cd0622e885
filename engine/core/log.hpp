#pragma once
// The engine's diagnostic log: information, warning and error lines, kept in memory so
// that tests and the automation interface can read them, and echoed to a sink.
//
// The log is the process's, not a run's: worker threads (decoders, writers, probes) write
// lines, and a worker never touches a run's state. Lines are numbered from the start of the
// process, and a reader (a test, the automation interface, a run) takes a mark with
// Count() when it begins and reads Since(mark), so it sees its own lines, a nested run's
// included, and never an earlier run's. The sink and echo level are the program's choice
// (stderr by default; the automation interface and the fuzz targets set theirs once).
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

[[nodiscard]] std::string_view LogLevelName(LogLevel level);

class Log {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // Lines written since the index `since` (indices count from the start of the process).
  [[nodiscard]] static std::vector<LogLine> Since(std::size_t since);
  [[nodiscard]] static std::size_t Count();
  [[nodiscard]] static std::size_t CountAtLeast(LogLevel level, std::size_t since = 0);

  // Where lines are echoed (stderr by default); nullptr silences the echo.
  using Sink = std::function<void(const LogLine&)>;
  static void SetSink(Sink sink);
  static void SetEchoLevel(LogLevel minimum);
};

}  // namespace engine
