#pragma once
// Faults the server can be told to show per route, for tests and demonstrations of how
// the game copes with a bad network or a bad server.
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/outcome.hpp"

namespace content_server {

enum class FaultKind {
  Status,    // answer with the HTTP status in `number`
  Slow,      // wait `number` milliseconds, then answer as usual
  Drop,      // close the connection without answering
  Garbage,   // answer 200 with the true body cut in half and junk bytes after it
  Redirect,  // answer 302 to `text`
  Huge,      // answer 200 with `number` bytes of filler and no declared length
  Endless,   // answer 200 with filler that never ends (until the client leaves)
  Short,     // answer 200 with the true body's first `number` bytes, no declared length,
             // and close the connection: a body cut short
  Empty,     // answer 200 with an empty body
  Clear,     // remove the route's fault
};

struct Fault {
  FaultKind kind = FaultKind::Clear;
  std::int64_t number = 0;
  std::string text;
};

// "status:500", "slow:2000", "drop", "garbage", "redirect:/version/x", "huge:100000",
// "endless", "short:50000", "empty", "clear"; for anything else, what is wrong with it.
[[nodiscard]] engine::Outcome<Fault> ParseFault(std::string_view text);
[[nodiscard]] std::string Describe(const Fault& fault);

// The route a request belongs to: "version", "log", or the first segment of its path
// ("list", "content", "popup", "docs", ...). "*" stands for every route.
inline constexpr std::string_view kEveryRoute = "*";

class FaultTable {
 public:
  // Clear on a route removes its fault; clear on "*" removes every fault.
  void Set(const std::string& route, const Fault& fault);
  // The route's own fault, else the one set on "*".
  [[nodiscard]] std::optional<Fault> For(const std::string& route) const;
  [[nodiscard]] std::map<std::string, Fault> All() const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Fault> faults_;
};

// "ROUTE=KIND[:ARG]", as given to --fault and to the fault command; ParseRouteFault gives
// the route and its fault, or what is wrong with the text.
struct RouteFault {
  std::string route;
  Fault fault;
};
[[nodiscard]] engine::Outcome<RouteFault> ParseRouteFault(std::string_view text);
[[nodiscard]] bool IsRouteName(std::string_view route);

}  // namespace content_server
