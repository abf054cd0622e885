/*
 * Runs the server as a child process and takes its address from the first line it prints.
 */
#include "bench/local_content_server.hpp"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace bench {

using namespace std::chrono_literals;

// folder_ must stay declared before process_, whose arguments use its path.
LocalContentServer::LocalContentServer(const std::filesystem::path& buildFolder)
    : folder_("content-server"),
      process_(buildFolder / "content-server",
               {"--port", "0", "--db", (folder_.path() / "events.sqlite").string()}) {
  constexpr std::string_view kPrefix = "listening 127.0.0.1:";
  const std::optional<std::string> line = process_.ReadLine(10s);
  if (!line || !line->starts_with(kPrefix))
    throw std::runtime_error("the content server did not start: " + line.value_or("(nothing)"));
  url_ = "http://127.0.0.1:" + line->substr(kPrefix.size());
}

// This body runs before the members are destroyed, so the database's folder_ still exists during
// Terminate.
LocalContentServer::~LocalContentServer() { process_.Terminate(5s); }

}  // namespace bench
