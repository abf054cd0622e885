#include "game/services/app/lumo_application.hpp"

#include <exception>

#include "engine/calendar/date_time.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/lumo_desktop_application.hpp"
#include "game/services/platform/date_time_utils.hpp"

namespace Lumora::Util {
namespace {

struct ApplicationEventsState {
  LumoApplication::EventSender sender;
};

LumoApplication::EventSender& Sender() { return engine::RunState<ApplicationEventsState>().sender; }

}  // namespace

void LumoApplication::InitApplication() {
  LumoApplication* app = Instance();
  engine::Log::Info(app->name() + " is init.");
}

void LumoApplication::SetEventSender(EventSender sender) { Sender() = std::move(sender); }

bool LumoApplication::HasEventSender() { return static_cast<bool>(Sender()); }

void LumoApplication::Start() {
  // The choice is made once, so the bridge must be installed before this runs. The Android object
  // is borrowed from its singleton, while the desktop one is owned through `ownPlatform_`.
  if (AndroidBridge::Current()) {
    application = LumoAndroidApplication::Instance();
  } else {
    ownPlatform_ = std::make_unique<LumoDesktopApplication>();
    application = ownPlatform_.get();
  }
  FirstOpen();
}

void LumoApplication::Send(std::string eventName, std::optional<AnalyticsParams> data) {
  if (!Sender()) {
    engine::Log::Error("LumoApplication: no event sender in this run; \"" + eventName +
                       "\" is not sent");
    return;
  }
  StartRoutine(Sender()(std::move(eventName), std::move(data)));
}

void LumoApplication::FirstOpen() {
  try {
    Send("start_app", AnalyticsParams{});
    const int firstOpen = engine::Prefs::GetInt(kFirstOpenKey, 0);
    Send("start_app", std::nullopt);
    if (firstOpen != 0) return;
    Send("ubid", std::nullopt);
    // The flag is saved before the time is formatted, so a failure there does not make the next
    // start count as a first open again.
    engine::Prefs::SetInt(kFirstOpenKey, 1);
    engine::Prefs::Save();
    const std::string now =
        DateTimeUtils::ConvertDateTimeToText(engine::DateTime::Now(), kFirstOpenTimeFormat);
    // The time is stored as plain digits; a launch at 09:05:07 ends in "090507".
    engine::Prefs::SetString(kFirstOpenTimeKey, now);
    engine::Prefs::Save();
  } catch (const std::exception& error) {
    engine::Log::Error(std::string("LumoApplication: the first-open step stopped: ") +
                       error.what());
  }
}

}  // namespace Lumora::Util
