// The development content server and event-log collector; see docs/operations.md.
#include <httplib.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "tools/content-server/command_line.hpp"
#include "tools/content-server/content_server.hpp"
#include "tools/content-server/event_store.hpp"
#include "tools/content-server/fault_access.hpp"

namespace {

using content_server::CommandLine;

// Writes one JSON object per line, since dump() without an indent adds no line breaks. What the
// store throws goes on to main, which makes it exit code 1.
int PrintEvents(const CommandLine& line) {
  if (!std::filesystem::exists(line.server.database)) {
    std::cerr << "content-server: no event store at " << line.server.database << "\n";
    return 1;
  }
  content_server::EventStore store(line.server.database,
                                   content_server::EventStore::Mode::ReadOnly);
  store.ForEach([](const nlohmann::ordered_json& event) { std::cout << event.dump() << "\n"; });
  return 0;
}

// Posts the faults one by one in the order given and stops at the first failure; nothing here
// takes back those already sent.
int SendFaults(const CommandLine& line) {
  httplib::Client client("127.0.0.1", line.server.port);
  client.set_connection_timeout(std::chrono::seconds(3));
  httplib::Headers headers;
  if (!line.server.faultToken.empty())
    headers.emplace(content_server::kFaultTokenHeader, line.server.faultToken);
  for (const content_server::RouteFault& f : line.server.faults) {
    const httplib::Params params{{"route", f.route}, {"kind", Describe(f.fault)}};
    const auto answer = client.Post("/_admin/fault", headers, params);
    if (!answer) {
      std::cerr << "content-server: no server on port " << line.server.port << "\n";
      return 1;
    }
    if (answer->status != 200) {
      std::cerr << "content-server: " << answer->body;
      return 1;
    }
    std::cout << answer->body;
  }
  return 0;
}

int Serve(const CommandLine& line) {
  // SIGTERM and SIGINT stop the server from a thread of their own, so requests in progress
  // end and the event store closes cleanly.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Comes before the server and the stopper exist, because a new thread inherits this mask. A
  // thread with SIGTERM unblocked could take the signal, and its default action would end the
  // process at once.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  // Writing to a socket whose client has left would otherwise kill the process; now the write just
  // fails.
  std::signal(SIGPIPE, SIG_IGN);

  std::error_code ignored;
  // A bare file name has an empty parent path and so nothing to create, which is one reason an
  // error here does not stop the start.
  std::filesystem::create_directories(line.server.database.parent_path(), ignored);
  content_server::ContentServer server(line.server);
  const int port = server.Bind();
  // Prints the port Bind returned, and endl flushes it before Run blocks, so a program reading the
  // output through a pipe sees it at once.
  std::cout << "listening 127.0.0.1:" << port << std::endl;
  std::cerr << "content-server: data " << line.server.data.string() << ", events "
            << line.server.database.string() << ", fault endpoint "
            << (line.server.faultToken.empty() ? "off (no --fault-token)" : "on") << "\n";

  std::atomic<bool> signalled{false};
  // The flag is set before Stop(), so when Stop() makes Run() return, the check after it finds
  // true and sends no second signal.
  std::thread stopper([&server, &signalled, stopSignals] {
    int signal = 0;
    sigwait(&stopSignals, &signal);
    signalled = true;
    server.Stop();
  });
  server.Run();
  // Run() can also end on its own (the socket failed); the stopper then still waits.
  if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
  // The stopper holds references to the server and the flag, so it must end before they go out of
  // scope.
  stopper.join();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = content_server::ParseCommandLine(args);
  if (!parsed) {
    std::cerr << "content-server: " << parsed.error << " (see content-server --help)\n";
    return 2;
  }
  const auto& line = parsed.value;
  try {
    switch (line->command) {
      case CommandLine::Command::Help: std::cout << content_server::Usage(); return 0;
      case CommandLine::Command::Events: return PrintEvents(*line);
      case CommandLine::Command::Fault: return SendFaults(*line);
      case CommandLine::Command::Serve: return Serve(*line);
    }
  } catch (const std::exception& e) {
    std::cerr << "content-server: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
