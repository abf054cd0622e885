#pragma once
// content-server [--port P] [--data DIR] [--db FILE] [--fault ROUTE=KIND[:ARG]]...
//                [--fault-token TOKEN]
// content-server events --db FILE
// content-server fault --port P --fault-token TOKEN ROUTE=KIND[:ARG]...
#include <optional>
#include <string>
#include <vector>

#include "engine/core/outcome.hpp"
#include "tools/content-server/content_server.hpp"

namespace content_server {

struct CommandLine {
  enum class Command { Serve, Events, Fault, Help };
  Command command = Command::Serve;
  ServerOptions server;
};

// What the arguments ask for, or what is wrong with them.
[[nodiscard]] engine::Outcome<CommandLine> ParseCommandLine(const std::vector<std::string>& args);
[[nodiscard]] const char* Usage();

}  // namespace content_server
