#pragma once
// The facts about this build, platform and device that the event-log sender takes from
// the application layer and the system, gathered in one place.
#include <string>

namespace Lumora::Util::EventLogAppFacts {

[[nodiscard]] std::string AppId();
[[nodiscard]] std::string StoreId();
[[nodiscard]] bool IsTablet();
[[nodiscard]] bool RunsOnAndroid();
[[nodiscard]] bool MuteEventLog();
// The event-log endpoint; empty when the settings record names none.
[[nodiscard]] std::string EventLogUrl();
// The engine's name for the platform it runs on ("Linux").
[[nodiscard]] std::string PlatformName();
// The game's version.
[[nodiscard]] std::string AppVersion();
// The local offset from UTC now, in whole seconds.
[[nodiscard]] int LocalUtcOffsetSeconds();

}  // namespace Lumora::Util::EventLogAppFacts
