#pragma once
// Who may set or read the server's faults. A fault changes what every client of the server
// is answered, so the endpoint takes requests from this machine only, never from a page of
// another site (a web page can make a browser post a form to any address, loopback too),
// and only with the token the server was started with: without one it is off.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace content_server {

// The request facts that decide; empty views for headers that were not sent.
struct FaultRequest {
  bool fromThisMachine = false;
  std::string_view token;  // the X-Fault-Token header
  std::string_view origin;
  std::string_view referer;
  std::string_view contentType;
  std::string_view userAgent;
};

inline constexpr const char* kFaultTokenHeader = "X-Fault-Token";

class FaultAccess {
 public:
  // `token`: the server's fault token, empty for none (the endpoint is off). `port`: the
  // server's own, for the origins its own pages would have.
  FaultAccess(std::string token, int port);

  // Nothing when the request may use the endpoint, else why not (for a 403 answer; it
  // never holds a token).
  [[nodiscard]] std::optional<std::string> Refusal(const FaultRequest& request) const;

  [[nodiscard]] bool on() const { return !token_.empty(); }

 private:
  [[nodiscard]] bool IsOwnOrigin(std::string_view origin) const;

  std::string token_;
  std::vector<std::string> ownOrigins_;  // "http://127.0.0.1:PORT", "http://localhost:PORT"
};

// A token the command line may give: 16 to 256 visible ASCII characters (it travels in a
// header), or why not.
[[nodiscard]] std::optional<std::string> FaultTokenProblem(std::string_view token);

// Equal bytes, in a time that does not depend on where they first differ.
[[nodiscard]] bool SameSecret(std::string_view expected, std::string_view given);

}  // namespace content_server
