/*
 * Reads a run's overrides from the launch options and the environment, checks them, and writes the
 * accepted ones into the settings record. FromProcess() only collects raw text; checking waits
 * until ApplyTo(), which reduces the content server to a bare origin and puts that origin in front
 * of the path of each server URL. Every check happens before the first write of its value, so a
 * refused server or host name leaves the record's own values whole.
 */
#include "game/services/app/server_overrides.hpp"

#include <charconv>
#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/text/ascii.hpp"

namespace Lumora::Util::EngineEditor {
namespace {

bool IsHostChar(char c) { return engine::IsAsciiAlnum(c) || c == '.' || c == '-'; }

}  // namespace

bool IsPlausibleHostName(std::string_view name) {
  if (name.empty() || name.size() > 253) return false;
  // The colon is let through for IPv6 addresses, which are written here without brackets.
  for (char c : name)
    if (!IsHostChar(c) && c != ':') return false;
  return true;
}

engine::Outcome<std::string> ParseServerOrigin(std::string_view url) {
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos) {
    return engine::Outcome<std::string>::Failed("it is not a URL (no \"://\")");
  }
  const std::string scheme = engine::AsciiLower(url.substr(0, sep));
  if (scheme != "http" && scheme != "https") {
    return engine::Outcome<std::string>::Failed("only http and https servers can be used, not \"" +
                                                scheme + "\"");
  }
  std::string_view rest = url.substr(sep + 3);
  // One closing slash is forgiven. With two, the second is still there for the next test, which
  // refuses the text as having a path.
  if (rest.ends_with('/')) rest.remove_suffix(1);
  if (rest.find_first_of("/?#") != std::string_view::npos) {
    return engine::Outcome<std::string>::Failed(
        "it must name only a server (scheme, host and port), without a path or query");
  }
  // This must come before the split at the colon: in "user:pw@host" the first colon would
  // otherwise make "user" the host.
  if (rest.find('@') != std::string_view::npos) {
    return engine::Outcome<std::string>::Failed("it must not carry a user name or password");
  }
  std::string_view host = rest;
  std::string_view port;
  if (rest.starts_with('[')) {  // an IPv6 address
    const std::size_t close = rest.find(']');
    if (close == std::string_view::npos) {
      return engine::Outcome<std::string>::Failed("its IPv6 address has no closing \"]\"");
    }
    // The brackets stay part of the host, since the origin needs them to tell the address from the
    // port. A size of 2 is therefore an empty "[]".
    host = rest.substr(0, close + 1);
    if (host.size() == 2) {
      return engine::Outcome<std::string>::Failed("it names no host");
    }
    const std::string_view after = rest.substr(close + 1);
    if (!after.empty()) {
      if (!after.starts_with(':')) {
        return engine::Outcome<std::string>::Failed("unexpected text after its IPv6 address");
      }
      port = after.substr(1);
    }
    // Only the characters between the brackets are checked, not whether they form a well-built
    // address.
    for (char c : host.substr(1, host.size() - 2)) {
      const bool hex = engine::HexDigitValue(c).has_value();
      if (!hex && c != ':' && c != '.') {
        return engine::Outcome<std::string>::Failed("its IPv6 address holds \"" +
                                                    std::string(1, c) + "\"");
      }
    }
  } else {
    // The first colon ends the host, so an IPv6 address without brackets does not get through:
    // "::1" has an empty host, and "1:2:3" leaves "2:3", which fails as a port.
    const std::size_t colon = rest.find(':');
    if (colon != std::string_view::npos) {
      host = rest.substr(0, colon);
      port = rest.substr(colon + 1);
    }
    if (host.empty()) {
      return engine::Outcome<std::string>::Failed("it names no host");
    }
    for (char c : host) {
      if (!IsHostChar(c)) {
        return engine::Outcome<std::string>::Failed("its host holds \"" + std::string(1, c) + "\"");
      }
    }
  }
  std::string origin = scheme + "://" + engine::AsciiLower(host);
  // The second test catches "host:", whose port is empty; without it the stray colon would be
  // dropped in silence.
  if (!port.empty() || rest.ends_with(':')) {
    int number = 0;
    const auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The whole text must be consumed, so "80a" fails at the "a". A number too large for int is
    // reported through ec, and "-5" falls below 1.
    if (port.empty() || ec != std::errc{} || end != port.data() + port.size() || number < 1 ||
        number > 65535) {
      return engine::Outcome<std::string>::Failed("its port must be a number from 1 to 65535");
    }
    // Written from the parsed number, so a port given as "0080" becomes "80".
    origin += ":" + std::to_string(number);
  }
  return {std::move(origin), {}};
}

std::string ReplaceOrigin(std::string_view url, std::string_view origin) {
  const std::size_t sep = url.find("://");
  if (sep == std::string_view::npos) return std::string(url);
  // The search starts behind "://", or its own slashes would count as the path. With scheme
  // "http", a one-letter host and the path "/v", sep is 4, the search starts at 7, and the tail
  // from 8 on is "/v".
  const std::size_t end = url.find_first_of("/?#", sep + 3);
  const std::string_view tail =
      end == std::string_view::npos ? std::string_view{} : url.substr(end);
  return std::string(origin) + std::string(tail);
}

ServerOverrides ServerOverrides::FromProcess() {
  const auto& options = engine::LaunchOptions::Active();
  ServerOverrides overrides;
  if (auto server = options.ExtraValue("--content-server")) {
    overrides.contentServer = *server;
  } else if (options.HasExtra("--content-server")) {
    // An option given without a value is an error and does not fall back to the environment
    // variable, which is read only when the option is absent.
    engine::Log::Error("settings: --content-server needs a URL such as http://127.0.0.1:8765");
  } else if (const char* env = std::getenv("MARULO_CONTENT_SERVER"); env && *env) {
    overrides.contentServer = std::string(env);
  }
  if (auto host = options.ExtraValue("--probe-host")) {
    overrides.probeHost = *host;
  } else if (options.HasExtra("--probe-host")) {
    engine::Log::Error("settings: --probe-host needs a host name");
  }
  const char* mute = std::getenv("MARULO_MUTE_EVENT_LOG");
  // The variable counts only when it is exactly "1", while the option counts by being present.
  overrides.muteEventLog =
      options.HasExtra("--mute-event-log") || (mute && std::string_view(mute) == "1");
  return overrides;
}

void ServerOverrides::ApplyTo(LumoProjectAppSettings& settings) const {
  // An override can only switch muting on; a record that already mutes stays muted without it.
  if (muteEventLog) settings.MuteEventLog = true;
  if (contentServer) {
    if (const auto parsed = ParseServerOrigin(*contentServer)) {
      const std::string& origin = *parsed.value;
      // The pointers lead to the record's own strings, so each URL is rewritten in place. An empty
      // one is passed over without a warning.
      for (std::string* url : settings.ServerUrls()) {
        if (url->find("://") == std::string::npos) {
          if (!url->empty())
            engine::Log::Warning("settings: \"" + *url +
                                 "\" is not a URL and keeps pointing there");
          continue;
        }
        *url = ReplaceOrigin(*url, origin);
      }
      engine::Log::Info("settings: the game's servers are at " + origin);
    } else {
      engine::Log::Error("settings: the content server \"" + *contentServer +
                         "\" is refused: " + parsed.error + "; the record's servers stay");
    }
  }
  if (probeHost) {
    if (IsPlausibleHostName(*probeHost)) {
      settings.probeHost = *probeHost;
    } else {
      engine::Log::Error("settings: the probe host \"" + *probeHost +
                         "\" is not a host name; the record's one stays");
    }
  }
}

}  // namespace Lumora::Util::EngineEditor
