/*
 * Runs a child program over two pipes, one JSON line per request and one per answer. The
 * constructor spawns it; SendLine writes a line and lets ReadLine collect bytes in pending_ until
 * a full line is there. pid_ and exitCode_ together tell whether the child still has to be reaped:
 * once exitCode_ is set, that pid is neither signalled nor waited for again. A child that cannot
 * be started or gives no usable answer becomes a gtest failure and a null answer.
 */
#include "tests/support/automation_client.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <utility>

extern char** environ;

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;

// A program ended by SIGKILL, signal 9, gives 128 + 9 = 137.
int ExitCodeOf(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// A pipe may take only part of the text, so the loop goes on from `done`. On false, errno still
// holds the reason for the caller's message.
bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

AutomationClient::AutomationClient(const std::string& program,
                                   const std::vector<std::string>& args) {
  // A program that dies must show up as a failed write, not end the test process.
  signal(SIGPIPE, SIG_IGN);
  int input[2];
  int output[2];
  // Close-on-exec keeps these descriptors out of the child, whose dup2 copies stay open. If the
  // child inherited input[1], it would hold its own input open and never see it end.
  if (pipe2(input, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    return;
  }
  if (pipe2(output, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe: " << std::strerror(errno);
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);

  std::vector<std::string> argvText{program};
  argvText.insert(argvText.end(), args.begin(), args.end());
  // Pointers are taken only once argvText is complete, since a growing vector may move its
  // strings.
  std::vector<char*> argv;
  for (auto& a : argvText) argv.push_back(a.data());
  argv.push_back(nullptr);

  const int error = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends must be closed here: with output[1] still open, reading would not reach end
  // of file when the child exits.
  close(input[0]);
  close(output[1]);
  toProgram_ = input[1];
  fromProgram_ = output[0];
  // posix_spawn returns the error number, so errno is not consulted. pid_ goes back to -1 to keep
  // running() false.
  if (error != 0) {
    pid_ = -1;
    ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(error);
  }
}

AutomationClient::~AutomationClient() {
  CloseFd(toProgram_);
  if (pid_ > 0 && !exitCode_) Kill();
  CloseFd(fromProgram_);
}

void AutomationClient::CloseFd(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

// Needs a started child that is not yet reaped: kill with pid -1 would signal every process it may
// reach. The wait blocks, but SIGKILL cannot be caught or ignored.
void AutomationClient::Kill() {
  kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  exitCode_ = ExitCodeOf(status);
}

AutomationClient::Json AutomationClient::Request(const Json& request,
                                                 std::chrono::milliseconds timeout) {
  return SendLine(request.dump(), timeout);
}

AutomationClient::Json AutomationClient::SendLine(const std::string& line,
                                                  std::chrono::milliseconds timeout) {
  if (!running()) {
    ADD_FAILURE() << "the program is not running; not sent: " << line;
    return nullptr;
  }
  if (!WriteAll(toProgram_, line + "\n")) {
    ADD_FAILURE() << "cannot send " << line << ": " << std::strerror(errno);
    return nullptr;
  }
  auto answer = ReadLine(timeout);
  if (!answer) {
    ADD_FAILURE() << "no answer to " << line;
    // Left alive, the program could still answer late, and the next request would take that line
    // as its own.
    if (pid_ > 0 && !exitCode_) Kill();
    return nullptr;
  }
  // With exceptions off, bad JSON yields a discarded value, which is_object() rejects.
  Json parsed = Json::parse(*answer, nullptr, false);
  if (!parsed.is_object() || !parsed.contains("ok") || !parsed["ok"].is_boolean()) {
    ADD_FAILURE() << "answer to " << line << " is not a JSON object with \"ok\": " << *answer;
    return nullptr;
  }
  return parsed;
}

void AutomationClient::SendWithoutAnswer(const Json& request) {
  if (!running() || !WriteAll(toProgram_, request.dump() + "\n"))
    ADD_FAILURE() << "cannot send " << request.dump();
}

std::optional<std::string> AutomationClient::ReadLine(std::chrono::milliseconds timeout) {
  // The deadline is fixed once, so a program that trickles out bytes cannot extend it. Buffered
  // lines come first, even when no time is left: after reading "a\nb", "a" is returned and "b"
  // waits in pending_.
  const auto deadline = Clock::now() + timeout;
  while (true) {
    const auto end = pending_.find('\n');
    if (end != std::string::npos) {
      std::string line = pending_.substr(0, end);
      pending_.erase(0, end + 1);
      return line;
    }
    if (fromProgram_ < 0) return std::nullopt;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd wait{fromProgram_, POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = read(fromProgram_, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      CloseFd(fromProgram_);
      continue;  // a last line without its line ending is lost, which fails the caller
    }
    pending_.append(chunk, static_cast<std::size_t>(n));
  }
}

void AutomationClient::CloseInput() { CloseFd(toProgram_); }

// waitpid has no time limit, hence the polling; even a zero timeout checks once. A child can be
// reaped only once, so later calls return the stored code.
std::optional<int> AutomationClient::WaitForExit(std::chrono::milliseconds timeout) {
  if (exitCode_ || pid_ <= 0) return exitCode_;
  const auto deadline = Clock::now() + timeout;
  while (true) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      exitCode_ = ExitCodeOf(status);
      return exitCode_;
    }
    if (done < 0 && errno != EINTR) return std::nullopt;
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

std::vector<std::string> AutomationClient::ReadRemainingLines(std::chrono::milliseconds timeout) {
  std::vector<std::string> lines;
  // All lines share this one deadline. An unfinished last line is kept too: "a\nb" gives "a" and
  // "b".
  const auto deadline = Clock::now() + timeout;
  while (auto line = ReadLine(
             std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now())))
    lines.push_back(*line);
  if (!pending_.empty()) lines.push_back(std::exchange(pending_, {}));
  return lines;
}

}  // namespace testing_support
