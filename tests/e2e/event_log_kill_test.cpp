// The game killed with SIGKILL while event-log sends are in flight, and while it is still
// logging (and so writing the failed-event file): on the next start the file reads and
// every event the game took reaches the server exactly once.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "engine/prefs/durable_file.hpp"
#include "game/services/telemetry/failed_event_file.hpp"
#include "tests/e2e/game_session.hpp"
#include "tests/support/env/test_paths.hpp"

// POSIX leaves this declaration to the program; it is passed on so that the game inherits the
// test's environment.
extern char** environ;

namespace e2e {
namespace {

using namespace std::chrono_literals;

// A port that takes connections and never answers: every send to it stays in flight.
class SilentEndpoint {
 public:
  SilentEndpoint() {
    // Close-on-exec keeps the started game from inheriting the listening socket.
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port in the address is still 0, so the system picks a free one and getsockname reads it
    // back into the same struct. Nothing ever calls accept: the kernel completes up to about 64
    // waiting connections by itself, and the client then waits for an answer.
    if (bind(fd_, generic, length) != 0 || listen(fd_, 64) != 0 ||
        getsockname(fd_, generic, &length) != 0)
      ADD_FAILURE() << "cannot listen on the loopback address";
    port_ = ntohs(address.sin_port);
  }
  ~SilentEndpoint() { close(fd_); }
  SilentEndpoint(const SilentEndpoint&) = delete;
  SilentEndpoint& operator=(const SilentEndpoint&) = delete;
  [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Starts the game, hands it `lines` without waiting for answers, and kills it `after`.
void RunAndKill(const std::filesystem::path& data, const std::string& serverUrl,
                const std::vector<std::string>& lines, std::chrono::milliseconds after) {
  // The pipe becomes the game's standard input, through which the commands arrive.
  int input[2];
  ASSERT_EQ(pipe(input), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
  // If the game kept a copy of the write end, it could never see the end of its own input.
  posix_spawn_file_actions_addclose(&actions, input[1]);
  // Nobody reads the answers here, and with a pipe in this place unread ones could fill it and
  // block the game.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> args{testing_support::InBuild("marulo"),
                                "--headless",
                                "--automation",
                                "--data-dir",
                                data.string(),
                                "--assets",
                                testing_support::InSource("assets"),
                                "--scene",
                                "MainScene",
                                "--content-server",
                                serverUrl};
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change or go away before the
  // spawn.
  for (auto& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // With the test's copy of the read end closed, a write to a game that has died fails instead of
  // waiting in the pipe.
  close(input[0]);
  ASSERT_EQ(spawned, 0) << "cannot start the game";
  // Otherwise such a write would end the whole test program. The setting stays for the rest of the
  // process.
  signal(SIGPIPE, SIG_IGN);
  for (const std::string& line : lines) {
    const std::string text = line + "\n";
    if (write(input[1], text.data(), text.size()) < 0) break;
  }
  // The delay runs from handing over the lines, so it includes whatever start-up the game still
  // has to do.
  std::this_thread::sleep_for(after);
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  // Closed only after the kill, since the end of its input could make the game leave by itself.
  close(input[1]);
  // A normal exit is not a signal, so a game that crashed out with an exit code or quit early
  // fails here instead of passing as killed.
  EXPECT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
}

std::filesystem::path FailedFile(const std::filesystem::path& data) {
  return data / "my_app_data" / "send_failed_event.json";
}

// The "k_" events in the failed-event file, which must read.
std::vector<std::string> StoredNames(const std::filesystem::path& data) {
  const auto read = engine::ReadWholeFile(FailedFile(data));
  // A game killed before its first write has no file, which counts as no events. Anything else has
  // to parse.
  if (read.status == engine::FileRead::Status::Missing) return {};
  const auto content = Lumora::Util::ParseFailedEventFile(read.bytes);
  EXPECT_TRUE(content.ok()) << content.error;
  std::vector<std::string> names;
  // The prefix leaves out the game's own events and the "drain_" ones, so only those logged by
  // these tests are compared.
  for (const auto& event : content.events)
    if (event.name.starts_with("k_")) names.push_back(event.name);
  return names;
}

// Repeated names are kept, because the callers look for events delivered twice.
std::vector<std::string> DeliveredNames(const testing_support::ContentServer& server) {
  std::vector<std::string> names;
  for (const std::string& line : server.Events()) {
    const std::string name = Json::parse(line).value("event", std::string());
    if (name.starts_with("k_")) names.push_back(name);
  }
  return names;
}

// Starts the game on the real server and sends until nothing is stored.
void Drain(const std::filesystem::path& data, const testing_support::ContentServer& server) {
  GameSession session(data, server.Url(""), {"--scene", "MainScene"});
  int first = 0;
  const bool drained = session.WaitFor(
      [&] {
        const Json state = session.Request({{"cmd", "event_log"}});
        if (state["stored"] == 0) return true;
        // With events stored but none being sent, one more event is logged to set sending off
        // again. The growing number gives each of these its own name.
        if (state["inFlight"] == 0)
          session.Request(
              {{"cmd", "log_events"}, {"count", 1}, {"first", first++}, {"prefix", "drain_"}});
        return false;
      },
      120);
  EXPECT_TRUE(drained) << "events are still stored";
  session.Request({{"cmd", "quit"}});
}

TEST(EventLogKill, KilledMidSendTheEventsGoOutOnceAtTheNextStart) {
  testing_support::TempFolder data;
  {
    // Declared before the session and so destroyed after it: the game is killed while its sends
    // are still unanswered.
    SilentEndpoint silent;
    GameSession session(data.path(), silent.Url(), {"--scene", "MainScene"});
    session.Request({{"cmd", "step"}, {"frames", 2}});
    session.Request({{"cmd", "log_events"}, {"count", 20}, {"prefix", "k_"}});
    // The game takes an event once it is on disk, a little later than the command.
    EXPECT_TRUE(session.WaitFor(
        [&] {
          session.Request({{"cmd", "step"}, {"frames", 1}});
          const Json taken = session.Request({{"cmd", "events_taken"}});
          return std::count_if(taken["events"].begin(), taken["events"].end(), [](const Json& n) {
                   return n.get<std::string>().starts_with("k_");
                 }) == 20;
        },
        10));
    const Json state = session.Request({{"cmd", "event_log"}});
    // At least 20, as the game's own events may be in flight as well; the check of the file counts
    // the "k_" ones exactly.
    EXPECT_GE(state["inFlight"].get<int>(), 20) << state.dump();
    EXPECT_EQ(StoredNames(data.path()).size(), 20U) << "on disk while in flight";
  }  // the session's end kills the game with SIGKILL

  auto server = testing_support::StartContentServer();
  Drain(data.path(), *server);
  auto delivered = DeliveredNames(*server);
  // Sorting puts equal names side by side for adjacent_find. Twenty names without a repeat mean
  // that each event arrived once.
  std::sort(delivered.begin(), delivered.end());
  EXPECT_EQ(delivered.size(), 20U);
  EXPECT_EQ(std::adjacent_find(delivered.begin(), delivered.end()), delivered.end());
  EXPECT_TRUE(StoredNames(data.path()).empty());
}

TEST(EventLogKill, KilledWhileWritingTheFileLeavesAFileThatReads) {
  testing_support::TempFolder data;
  SilentEndpoint silent;
  std::set<std::string> taken;
  int first = 0;
  for (const auto after : {1ms, 5ms, 15ms, 40ms, 80ms, 150ms, 300ms, 600ms}) {
    // Each round logs 400 new names, the first from 0, the second from 400, the last from 2800, so
    // a name seen twice at the server is a double delivery and not a reused number.
    const std::string logEvents =
        Json{{"cmd", "log_events"}, {"count", 400}, {"first", first}, {"prefix", "k_"}}.dump();
    first += 400;
    RunAndKill(data.path(), silent.Url(), {R"({"cmd":"step","frames":2})", logEvents}, after);
    const auto stored = StoredNames(data.path());  // fails the test if the file is torn
    // Collects what was on disk after each kill; those events are the ones the server must receive
    // in the end.
    taken.insert(stored.begin(), stored.end());
  }
  // StoredNames takes a missing file as empty, so a damaged file that the game had moved aside
  // would go unnoticed without this look at the names.
  for (const auto& entry : std::filesystem::directory_iterator(data.path() / "my_app_data"))
    EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos)
        << "set aside: " << entry.path();
  ASSERT_FALSE(taken.empty()) << "no kill came late enough to leave events";

  auto server = testing_support::StartContentServer();
  Drain(data.path(), *server);
  const auto delivered = DeliveredNames(*server);
  const std::set<std::string> distinct(delivered.begin(), delivered.end());
  EXPECT_EQ(distinct.size(), delivered.size()) << "an event arrived twice";
  // Only events found on disk are demanded. One that a kill caught before it was written is not
  // counted as lost.
  for (const auto& name : taken) EXPECT_TRUE(distinct.contains(name)) << name << " was lost";
}

}  // namespace
}  // namespace e2e
