#pragma once
// The game program as a child process in automation mode: requests go to its standard
// input, answers are read line by line from its standard output with a time limit, so a
// hung program fails the test instead of hanging it. Standard error is shared with the
// test, so the program's error lines show in the test output.
#include <sys/types.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class AutomationClient {
 public:
  using Json = nlohmann::json;
  static constexpr std::chrono::milliseconds kAnswerTimeout{60000};

  // Starts `program` with `args`; a failure to start is a test failure.
  AutomationClient(const std::string& program, const std::vector<std::string>& args);
  // A program still running is killed.
  ~AutomationClient();
  AutomationClient(const AutomationClient&) = delete;
  AutomationClient& operator=(const AutomationClient&) = delete;

  [[nodiscard]] bool running() const { return pid_ > 0 && !exitCode_; }
  // The program's process id, for reading what the system says of it (its memory).
  [[nodiscard]] pid_t pid() const { return pid_; }

  // Sends one request line and reads its answer. An answer that is missing, late or not
  // a JSON object with "ok" is a test failure (and a late program is killed); the answer
  // is then null.
  Json Request(const Json& request, std::chrono::milliseconds timeout = kAnswerTimeout);
  Json SendLine(const std::string& line, std::chrono::milliseconds timeout = kAnswerTimeout);
  // Sends one request line and reads no answer: for a program about to be killed while it
  // carries the request out. A later Request would read this answer as its own.
  void SendWithoutAnswer(const Json& request);

  // Ends the program's input, as a closed pipe does.
  void CloseInput();
  // The exit code (128 + signal number for a killed program); nullopt if it is still
  // running when the time is up.
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout = kAnswerTimeout);
  // Whatever the program writes to standard output until it closes it.
  std::vector<std::string> ReadRemainingLines(std::chrono::milliseconds timeout = kAnswerTimeout);

 private:
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
  void Kill();
  void CloseFd(int& fd);

  pid_t pid_ = -1;
  int toProgram_ = -1;
  int fromProgram_ = -1;
  std::string pending_;  // output read past the last full line
  std::optional<int> exitCode_;
};

}  // namespace testing_support
