#pragma once
// Which of the server's answers a request asks for, from its method and decoded path
// alone, and the fault route it belongs to.
#include <string>
#include <string_view>

#include "engine/core/outcome.hpp"

namespace content_server {

struct RequestTarget {
  enum class Kind { File, Events, SetFault, ListFaults, NotFound };
  Kind kind = Kind::NotFound;
  // "version", "log", or the first segment of the path ("list", "content", ...); empty for
  // the admin endpoint, which no fault reaches.
  std::string route;
  std::string filePath;  // for File: the path inside the data folder
};

// GET (or HEAD) "/app/version/x" is the file "/version/x" on route "version"; any other
// GET is the file of its path; POST "/q.php" takes events; "/_admin/fault" sets (POST) or
// lists (GET) faults. Everything else is NotFound.
[[nodiscard]] RequestTarget TargetOf(std::string_view method, std::string_view path);

// The path of a request target as it came on the request line, percent-decoded ("+" stays
// a plus), without its query; or why the request is refused. A path is refused when an
// escape is not "%" and two hex digits, or when, decoded, it holds a byte that names no
// file: a control byte (NUL included: "/a.txt%00.png" would otherwise reach "/a.txt"), a
// backslash, or bytes that are not well-formed UTF-8 (overlong forms of "/" and "." too).
[[nodiscard]] engine::Outcome<std::string> DecodedPath(std::string_view requestTarget);

// "version", "log" or the path's first segment ("" for "/").
[[nodiscard]] std::string RouteOf(std::string_view path);

}  // namespace content_server
