#pragma once
// Keeps the process's standard output for answers alone. While a guard lives, whatever
// else writes to standard output (a library's notice, a stray print) lands on standard
// error, and answers go to a private copy of the original output.
#include <cstdio>

namespace engine::automation {

class StdoutGuard {
 public:
  StdoutGuard();
  ~StdoutGuard();
  StdoutGuard(const StdoutGuard&) = delete;
  StdoutGuard& operator=(const StdoutGuard&) = delete;

  // Where answers go: the private copy, or stdout itself if it could not be set up.
  [[nodiscard]] std::FILE* answers() const { return answers_ ? answers_ : stdout; }

 private:
  std::FILE* answers_ = nullptr;
  int savedStdout_ = -1;
};

}  // namespace engine::automation
