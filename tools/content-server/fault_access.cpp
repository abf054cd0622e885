#include "tools/content-server/fault_access.hpp"

#include <algorithm>
#include <array>

#include "engine/text/ascii.hpp"

namespace content_server {
namespace {

// The scheme, host and port of a URL ("http://a:1/b?c" gives "http://a:1").
std::string_view OriginOf(std::string_view url) {
  const std::size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return url;
  return url.substr(0, url.find_first_of("/?#", scheme + 3));
}

// The content types a page's form (or a script without the server's leave) can post to any
// address: a browser sends them without asking the server first.
bool IsFormContentType(std::string_view contentType) {
  static constexpr std::array<std::string_view, 3> kFormTypes{"application/x-www-form-urlencoded",
                                                              "multipart/form-data", "text/plain"};
  std::string type = engine::AsciiLower(contentType.substr(0, contentType.find(';')));
  std::erase_if(type, [](char c) { return c == ' ' || c == '\t'; });
  return std::find(kFormTypes.begin(), kFormTypes.end(), type) != kFormTypes.end();
}

// Browsers name the page a request comes from, and every one calls itself "Mozilla/...";
// the fault command, curl and the test programs do neither.
bool FromABrowser(const FaultRequest& request) {
  return !request.origin.empty() || !request.referer.empty() ||
         request.userAgent.starts_with("Mozilla/");
}

}  // namespace

FaultAccess::FaultAccess(std::string token, int port)
    : token_(std::move(token)),
      ownOrigins_{"http://127.0.0.1:" + std::to_string(port),
                  "http://localhost:" + std::to_string(port)} {}

bool FaultAccess::IsOwnOrigin(std::string_view origin) const {
  return std::find(ownOrigins_.begin(), ownOrigins_.end(), origin) != ownOrigins_.end();
}

std::optional<std::string> FaultAccess::Refusal(const FaultRequest& request) const {
  if (!request.fromThisMachine) return "faults are set and read from this machine only";
  if (!on()) {
    return "the fault endpoint is off: this server was started without --fault-token";
  }
  if (!request.origin.empty() && !IsOwnOrigin(request.origin)) {
    return "a request from another site (Origin " + std::string(request.origin) +
           ") may not use the fault endpoint";
  }
  if (!request.referer.empty() && !IsOwnOrigin(OriginOf(request.referer))) {
    return "a request from another site (Referer " + std::string(OriginOf(request.referer)) +
           ") may not use the fault endpoint";
  }
  if (FromABrowser(request) && IsFormContentType(request.contentType)) {
    return "a browser's form post may not use the fault endpoint";
  }
  if (request.token.empty()) {
    return "the fault endpoint needs this server's fault token in the " +
           std::string(kFaultTokenHeader) + " header";
  }
  if (!SameSecret(token_, request.token)) return "the fault token does not match";
  return std::nullopt;
}

std::optional<std::string> FaultTokenProblem(std::string_view token) {
  if (token.size() < 16 || token.size() > 256) return "a fault token has 16 to 256 characters";
  const bool visible = std::all_of(token.begin(), token.end(), [](char c) {
    return static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F;
  });
  if (!visible) return "a fault token has visible ASCII characters only (no spaces)";
  return std::nullopt;
}

bool SameSecret(std::string_view expected, std::string_view given) {
  // Every byte of `expected` is compared whatever came before; only the length of the
  // given text, which its sender knows, changes how long it takes.
  unsigned difference = expected.size() == given.size() ? 0u : 1u;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const char other = i < given.size() ? given[i] : '\0';
    difference |= static_cast<unsigned char>(expected[i] ^ other);
  }
  return difference == 0;
}

}  // namespace content_server
