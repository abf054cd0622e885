#pragma once
// What the patcher needs from the rest of the game, in one place: the settings record's
// URLs and store facts, the app's own version, and the event log.
#include <string>

#include "game/services/platform/event_value.hpp"

namespace Lumora::Util::Patcher::services {

// The version file's URL for this app and device kind.
[[nodiscard]] std::string VersionFileUrl();
// The host name the connectivity probe looks up.
[[nodiscard]] std::string ProbeHost();
// Where the app is updated: the Android store of this build, or the App Store.
[[nodiscard]] std::string StoreLink();
// The app's own version string, such as "2.5".
[[nodiscard]] std::string AppVersion();
// Starts an event-log send in the background on the application object; never waited for.
void SendEvent(const std::string& eventName, AnalyticsParams data);

}  // namespace Lumora::Util::Patcher::services
