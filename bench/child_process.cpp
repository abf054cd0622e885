/*
 * Starts a program with two pipes and talks to it in lines, then reaps it exactly once. WriteLine
 * feeds its input, while ReadLine gathers output in pending_ until a newline is there. Finish and
 * Terminate end the child and store exitCode_, which tells later calls and the destructor that
 * pid_ is no longer theirs to signal. After that, WriteLine fails and ReadLine yields only lines
 * already gathered.
 */
#include "bench/child_process.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

void CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  // Makes a second call harmless; the old number might by then belong to another open file.
  fd = -1;
}

}  // namespace

ChildProcess::ChildProcess(const std::filesystem::path& program,
                           const std::vector<std::string>& arguments) {
  int input[2];
  int output[2];
  // The child's dup2 copies lose the close-on-exec flag, so it keeps only those. If it inherited
  // the write end of its own input, it would never see that input end.
  if (pipe2(input, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for " + program.string());
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    throw std::runtime_error("no pipe for " + program.string());
  }
  std::vector<std::string> all{program.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `all`, which must stay unchanged until the spawn.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  const int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  // While the parent held this write end, reading could never reach the end of the output.
  close(output[1]);
  toChild_ = input[1];
  fromChild_ = output[0];
  if (error != 0) {
    pid_ = -1;
    CloseFd(toChild_);
    CloseFd(fromChild_);
    throw std::runtime_error("cannot start " + program.string() + ": " + std::strerror(error));
  }
  // A child that has ended must not kill the benchmark through a write to its input.
  signal(SIGPIPE, SIG_IGN);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exitCode_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  CloseFd(toChild_);
  CloseFd(fromChild_);
}

bool ChildProcess::WriteLine(std::string_view line) {
  std::string text(line);
  text += '\n';
  std::size_t written = 0;
  while (written < text.size()) {
    // A pipe may take only part of the text, so the loop goes on from `written`.
    const ssize_t n = write(toChild_, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::string> ChildProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  while (true) {
    // One read can bring several lines, so the buffer is searched first: "a\nb\n" answers two
    // calls, even with a timeout of 0.
    if (const std::size_t end = pending_.find('\n'); end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || fromChild_ < 0) return std::nullopt;
    pollfd p{fromChild_, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char buffer[4096];
    const ssize_t n = read(fromChild_, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

int ChildProcess::Finish(std::chrono::milliseconds timeout) {
  if (exitCode_) return *exitCode_;
  // Closed before waiting, because a child that reads until its input ends would otherwise run
  // into the timeout.
  CloseFd(toChild_);
  const auto deadline = Clock::now() + timeout;
  int status = 0;
  pid_t done = 0;
  while ((done = waitpid(pid_, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  if (done != pid_) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
  // A child ended by SIGKILL (9) gives 137.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  CloseFd(fromChild_);
  return *exitCode_;
}

int ChildProcess::Terminate(std::chrono::milliseconds timeout) {
  if (!exitCode_) kill(pid_, SIGTERM);
  return Finish(timeout);
}

std::filesystem::path BuildFolder() {
  if (const char* dir = std::getenv("MARULO_BINARY_DIR"); dir && *dir) return dir;
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path();
  // Drops the file name, then its folder: /build/bench/program gives /build.
  return self.parent_path().parent_path();
}

}  // namespace bench
