/*
 * Reads the arguments in one pass from left to right and stops at the first problem or at a help
 * flag. Defaults are filled in beforehand, so an option just overwrites them; a repeated option
 * keeps its last value, while faults add up in order. What the fault command requires is checked
 * after the pass, so its arguments may come in any order.
 */
#include "tools/content-server/command_line.hpp"

#include <charconv>
#include <cstdlib>
#include <filesystem>

#include "tools/content-server/fault_access.hpp"

namespace content_server {
namespace {

// $MARULO_CONTENT_SERVER_DATA, else the link the build folder holds beside the server.
std::filesystem::path DefaultData() {
  // A variable set to nothing counts as unset.
  if (const char* set = std::getenv("MARULO_CONTENT_SERVER_DATA"); set && *set) return set;
  std::error_code error;
  // If the link cannot be read, the path is empty and the result is content-server-data relative
  // to the working directory.
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return program.parent_path() / "content-server-data";
}

std::filesystem::path DefaultDatabase() {
  return std::filesystem::temp_directory_path() / "marulo-content-server" / "events.sqlite";
}

std::optional<int> PortNumber(const std::string& text) {
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  // The whole text must be the number: "80a" stops before the end, "" is an error, and "70000"
  // parses but is out of range.
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > 65535) {
    return std::nullopt;
  }
  return port;
}

}  // namespace

const char* Usage() {
  return "usage: content-server [--port P] [--data DIR] [--db FILE] [--fault ROUTE=KIND[:ARG]]...\n"
         "                      [--fault-token TOKEN]\n"
         "       content-server events [--db FILE]\n"
         "       content-server fault --port P --fault-token TOKEN ROUTE=KIND[:ARG]...\n"
         "--fault-token: the secret the fault endpoint asks for (16 to 256 visible characters);\n"
         "               without one the server's fault endpoint is off\n"
         "fault kinds: status:CODE slow:MS drop garbage redirect:URL huge:BYTES clear\n"
         "routes: version list content popup docs log (or any data folder) and * for all\n";
}

engine::Outcome<CommandLine> ParseCommandLine(const std::vector<std::string>& args) {
  using Answer = engine::Outcome<CommandLine>;
  CommandLine line;
  line.server.data = DefaultData();
  line.server.database = DefaultDatabase();
  std::size_t i = 0;
  // A command word counts only as the first argument; without one the command stays Serve.
  if (!args.empty() && args[0] == "events") {
    line.command = CommandLine::Command::Events;
    ++i;
  } else if (!args.empty() && args[0] == "fault") {
    line.command = CommandLine::Command::Fault;
    ++i;
  }
  bool portGiven = false;
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--help" || arg == "-h") {
      line.command = CommandLine::Command::Help;
      return {std::move(line), {}};
    }
    const bool takesValue = arg == "--port" || arg == "--data" || arg == "--db" ||
                            arg == "--fault" || arg == "--fault-token";
    // This check lets the branches below use args[++i] without running off the end.
    if (takesValue && i + 1 >= args.size()) return Answer::Failed(arg + " needs a value");
    if (arg == "--port") {
      const auto port = PortNumber(args[++i]);
      if (!port) return Answer::Failed("--port needs a number from 0 to 65535");
      line.server.port = *port;
      portGiven = true;
    } else if (arg == "--data") {
      line.server.data = args[++i];
    } else if (arg == "--db") {
      line.server.database = args[++i];
    } else if (arg == "--fault-token") {
      // The reason never repeats the token.
      if (const auto problem = FaultTokenProblem(args[++i]))
        return Answer::Failed("--fault-token: " + *problem);
      // The condition above has already moved i onto the token.
      line.server.faultToken = args[i];
    } else if (arg == "--fault" ||
               (line.command == CommandLine::Command::Fault && !arg.starts_with("--"))) {
      // After the fault command a bare ROUTE=KIND is read like the value of --fault.
      const std::string& text = arg == "--fault" ? args[++i] : arg;
      auto fault = ParseRouteFault(text);
      if (!fault) return Answer::Failed(std::move(fault.error));
      line.server.faults.push_back(std::move(*fault.value));
    } else {
      return Answer::Failed("unknown argument \"" + arg + "\"");
    }
  }
  if (line.command == CommandLine::Command::Fault) {
    // Port 0 lets a server pick a free port, but cannot name one that is already running.
    if (!portGiven || line.server.port == 0)
      return Answer::Failed("fault needs the --port of the running server");
    if (line.server.faults.empty())
      return Answer::Failed("fault needs at least one ROUTE=KIND[:ARG]");
  }
  return {std::move(line), {}};
}

}  // namespace content_server
