#pragma once
// A program of the build folder run as a child of a benchmark, with pipes to its standard
// input and output (standard error is shared, so its error lines show in the benchmark's
// output). Reads have a time limit, so a hung program ends the benchmark with an error
// instead of hanging it.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

class ChildProcess {
 public:
  // Throws std::runtime_error when the program cannot be started.
  ChildProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments);
  // A program still running is killed.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // False when the program no longer reads its input.
  bool WriteLine(std::string_view line);
  // The next line of its output without the newline; nullopt at end of output or when
  // `timeout` passes first.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  // Closes its input and waits for it to end; a program still running after `timeout` is
  // killed. The exit code, or 128 + the signal number.
  int Finish(std::chrono::milliseconds timeout);
  // For a program that does not end with its input (a server): asks it to end, then as
  // Finish.
  int Terminate(std::chrono::milliseconds timeout);

 private:
  pid_t pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string pending_;
  std::optional<int> exitCode_;
};

// The build folder holding marulo and content-server: MARULO_BINARY_DIR when it is set,
// otherwise the folder above the benchmark program's own.
[[nodiscard]] std::filesystem::path BuildFolder();

}  // namespace bench
