#pragma once
// Pointing the game at another content server for a run: "--content-server URL" (or the
// environment variable MARULO_CONTENT_SERVER) replaces the scheme, host and port of every
// server URL of the settings record and keeps their paths; "--probe-host NAME" replaces
// the host name the network probe looks up; "--mute-event-log" (or MARULO_MUTE_EVENT_LOG
// set to 1) keeps the event log from sending, for runs with no collector to talk to. A
// value that is refused changes nothing and leaves an error line.
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/outcome.hpp"
#include "game/services/app/lumo_project_app_settings.hpp"

namespace Lumora::Util::EngineEditor {

// "scheme://host[:port]" in lower-case scheme and host, from an http or https URL that
// has nothing after its authority but an optional "/"; otherwise the reason it is refused.
[[nodiscard]] engine::Outcome<std::string> ParseServerOrigin(std::string_view url);

// `url` with its "scheme://authority" part replaced by `origin`; a text without "://" is
// returned as it is.
[[nodiscard]] std::string ReplaceOrigin(std::string_view url, std::string_view origin);

// Whether `name` can be a host name or an address: letters, digits, '.', '-' and ':'.
[[nodiscard]] bool IsPlausibleHostName(std::string_view name);

struct ServerOverrides {
  std::optional<std::string> contentServer;  // the option, else the environment variable
  std::optional<std::string> probeHost;
  bool muteEventLog = false;

  // From the running process's launch options and environment.
  [[nodiscard]] static ServerOverrides FromProcess();
  // Applies what is valid; each refused value leaves an error line.
  void ApplyTo(LumoProjectAppSettings& settings) const;
};

}  // namespace Lumora::Util::EngineEditor
