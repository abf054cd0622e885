/*
 * Sorts requests by exact path and method first, then treats a remaining GET or HEAD as a file
 * read, with RouteOf naming its route; whatever fits no case gets the default NotFound.
 */
#include "tools/content-server/request_target.hpp"

namespace content_server {

std::string RouteOf(std::string_view path) {
  if (path == "/q.php") return "log";
  const std::size_t start = path.find_first_not_of('/');
  if (start == std::string_view::npos) return "";
  // For "/list/a" start is 1 and the next slash 5, giving "list"; without a second slash the count
  // is huge and substr stops at the end.
  return std::string(path.substr(start, path.find('/', start) - start));
}

RequestTarget TargetOf(std::string_view method, std::string_view path) {
  const bool reads = method == "GET" || method == "HEAD";
  if (path == "/_admin/fault") {
    if (method == "POST") return {RequestTarget::Kind::SetFault, "", ""};
    if (reads) return {RequestTarget::Kind::ListFaults, "", ""};
    return {};
  }
  if (path == "/q.php" && method == "POST") return {RequestTarget::Kind::Events, "log", ""};
  if (!reads || !path.starts_with('/')) return {};
  // The production path of the version files; the test path is the plain one.
  static constexpr std::string_view kProductionVersion = "/app/version/";
  if (path.starts_with(kProductionVersion)) {
    // Dropping the four characters of "/app" turns "/app/version/x" into "/version/x".
    return {RequestTarget::Kind::File, "version", std::string(path.substr(4))};
  }
  return {RequestTarget::Kind::File, RouteOf(path), std::string(path)};
}

}  // namespace content_server
