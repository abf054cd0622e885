/*
 * Runs a content server as a child process with its database in a temporary folder, and starts the
 * same binary again for short commands. The constructor spawns the server and waits for the line
 * that tells its port; port_, database_ and faultToken_ then let later commands reach that server
 * and its data. SetFault and Events both go through RunCommand, which runs a second process to its
 * end. Failures there and at the start are thrown as exceptions.
 */
#include "tests/support/content_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <thread>

namespace testing_support {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kStartLimit = std::chrono::seconds(10);

// Whoever receives this must close stdoutFd and reap pid.
struct Spawned {
  pid_t pid = -1;
  int stdoutFd = -1;
};

// The child ends with the test program, even when the test program crashes, so no server
// is left holding the test runner's output open.
Spawned Spawn(const std::filesystem::path& binary, const std::vector<std::string>& arguments) {
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe for the content server");
  // The argument list is built before the fork, because allocating memory in the child could
  // deadlock if another thread held the allocator's lock.
  std::vector<std::string> all{binary.string()};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid == 0) {
    // Only calls that are safe between fork and exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal would come; a changed parent
    // pid reveals that.
    if (getppid() != parent) _exit(127);
    dup2(pipeFds[1], STDOUT_FILENO);
    execv(binary.c_str(), argv.data());
    _exit(127);
  }
  // Without this close, ReadFrom would wait for an end of file that never comes.
  close(pipeFds[1]);
  if (pid < 0) {
    close(pipeFds[0]);
    throw std::runtime_error("cannot start " + binary.string());
  }
  return {pid, pipeFds[0]};
}

// Reads until end of file or, when `untilNewline`, the first line; gives up at `deadline`.
std::string ReadFrom(int fd, bool untilNewline, Clock::time_point deadline) {
  std::string text;
  char buffer[4096];
  // Timeout, error and end of file all return what has arrived so far, so the caller must judge
  // the text. It may also run past the first newline.
  while (!untilNewline || text.find('\n') == std::string::npos) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) break;
    const ssize_t n = read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

// 32 hex digits from the system's random source: each server has its own fault token.
std::string RandomToken() {
  std::random_device source;
  std::string token;
  static constexpr char kHex[] = "0123456789abcdef";
  // The low four bits pick one of 16 digits: 0x2B & 0xF is 11, which gives 'b'.
  for (int i = 0; i < 32; ++i) token += kHex[source() & 0xF];
  return token;
}

// A program that outlives the limit is killed, reaped and reported as -1, while one ended by
// SIGTERM in time gives 128 + 15 = 143.
int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  int status = 0;
  while (Clock::now() < deadline) {
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

}  // namespace

ContentServer::ContentServer(std::filesystem::path binary, std::vector<std::string> arguments,
                             FaultEndpoint faultEndpoint)
    : binary_(std::move(binary)),
      faultToken_(faultEndpoint == FaultEndpoint::On ? RandomToken() : std::string()) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "marulo-content-server-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real folder name afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
  folder_ = pattern;
  database_ = folder_ / "events.sqlite";

  // Port 0 leaves the choice to the system, so servers running side by side do not collide.
  std::vector<std::string> all{"--port", "0", "--db", database_.string()};
  if (!faultToken_.empty()) all.insert(all.end(), {"--fault-token", faultToken_});
  all.insert(all.end(), arguments.begin(), arguments.end());
  const Spawned s = Spawn(binary_, all);
  pid_ = s.pid;
  const std::string line = ReadFrom(s.stdoutFd, true, Clock::now() + kStartLimit);
  close(s.stdoutFd);
  static constexpr std::string_view kPrefix = "listening 127.0.0.1:";
  if (!line.starts_with(kPrefix)) {
    // No destructor runs when a constructor throws, so the process and folder are cleared up here.
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    std::filesystem::remove_all(folder_);
    throw std::runtime_error("the content server did not start: \"" + line + "\"");
  }
  port_ = std::atoi(line.c_str() + kPrefix.size());
}

ContentServer::~ContentServer() {
  // The server is gone before its folder is removed, so it cannot write there meanwhile. The
  // error_code overload keeps a failed removal from throwing out of the destructor.
  kill(pid_, SIGTERM);
  WaitForExit(pid_, std::chrono::seconds(5));
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

std::string ContentServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

ContentServer::Output ContentServer::RunCommand(const std::vector<std::string>& arguments) const {
  const Spawned s = Spawn(binary_, arguments);
  Output output;
  // Output is drained before the wait, since a command that fills the pipe would block and not
  // exit.
  output.out = ReadFrom(s.stdoutFd, false, Clock::now() + std::chrono::seconds(10));
  close(s.stdoutFd);
  output.exitCode = WaitForExit(s.pid, std::chrono::seconds(5));
  return output;
}

void ContentServer::SetFault(const std::string& route, const std::string& kind) const {
  std::vector<std::string> arguments{"fault", "--port", std::to_string(port_)};
  if (!faultToken_.empty()) arguments.insert(arguments.end(), {"--fault-token", faultToken_});
  arguments.push_back(route + "=" + kind);
  const Output o = RunCommand(arguments);
  if (o.exitCode != 0) throw std::runtime_error("the fault " + route + "=" + kind + " was refused");
}

std::vector<std::string> ContentServer::Events() const {
  const Output o = RunCommand({"events", "--db", database_.string()});
  if (o.exitCode != 0) throw std::runtime_error("content-server events failed");
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < o.out.size()) {
    const std::size_t end = o.out.find('\n', start);
    // Without a final newline `end` is npos, and substr cuts the huge length to what is left:
    // "a\nb" gives "a" and "b", "a\n" only "a".
    lines.push_back(o.out.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace testing_support
