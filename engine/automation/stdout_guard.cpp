/*
 * Duplicates the original standard output twice, once to restore from and once as the stream for
 * answers, then points descriptor 1 at standard error until the destructor puts it back.
 */
#include "engine/automation/stdout_guard.hpp"

#include <fcntl.h>
#include <unistd.h>

#include "engine/core/log.hpp"

namespace engine::automation {

StdoutGuard::StdoutGuard() {
  // Text still buffered has to reach the original output before descriptor 1 changes its target.
  std::fflush(stdout);
  savedStdout_ = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  const int answersFd = savedStdout_ < 0 ? -1 : fcntl(savedStdout_, F_DUPFD_CLOEXEC, 3);
  if (answersFd >= 0) answers_ = fdopen(answersFd, "w");
  if (!answers_ || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) {
    if (answers_)
      std::fclose(answers_);
    else if (answersFd >= 0)
      close(answersFd);
    answers_ = nullptr;
    Log::Warning("automation: cannot set standard output aside; other output may mix in");
  }
}

StdoutGuard::~StdoutGuard() {
  if (answers_) {
    std::fclose(answers_);
    std::fflush(stdout);
    dup2(savedStdout_, STDOUT_FILENO);
  }
  if (savedStdout_ >= 0) close(savedStdout_);
}

}  // namespace engine::automation
