#pragma once
// content-server [--port P] [--data DIR] [--db FILE] [--fault ROUTE=KIND[:ARG]]...
// content-server events --db FILE
// content-server fault --port P ROUTE=KIND[:ARG]...
#include <optional>
#include <string>
#include <vector>

#include "tools/content-server/content_server.hpp"

namespace content_server {

struct CommandLine {
  enum class Command { Serve, Events, Fault, Help };
  Command command = Command::Serve;
  ServerOptions server;
};

// Nothing when the arguments are wrong; `why` then says what is wrong.
[[nodiscard]] std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                                          std::string& why);
[[nodiscard]] const char* Usage();

}  // namespace content_server
