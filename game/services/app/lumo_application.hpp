#pragma once
// The run's application object: it says that the app started (two "start_app" events
// every start, "ubid" on the first one), records the first launch in the preferences, and
// holds the platform object. Other services start their background routines on it:
//
//   LumoApplication::Instance()->StartRoutine(LumoLogSender::SendEventLog("x", params));
//
// The start events go out on the run's event sender, which the event log sets as the game
// starts (SetEventSender); the application itself knows no event log.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/routine.hpp"
#include "game/services/app/ilumo_application.hpp"
#include "game/services/platform/event_value.hpp"
#include "game/services/platform/persistent_singleton.hpp"

namespace Lumora::Util {

class LumoApplication final : public PersistentSingleton<LumoApplication> {
 public:
  static constexpr std::string_view kTypeName = "Lumora.Util.LumoApplication";
  static constexpr const char* kFirstOpenKey = "isFirstOpenApp";
  static constexpr const char* kFirstOpenTimeKey = "isFirstOpenAppTime";
  static constexpr const char* kFirstOpenTimeFormat = "yyyyMMddHHmmss";

  // Creates the object if needed and logs "<name> is init.".
  static void InitApplication();

  // Set on the object's first frame: the Android device's implementation when the game
  // runs as one, else the desktop's. Absent before that frame.
  ILumoApplication* application = nullptr;

  void Start() override;

  // The channel the start events go out on in this run. Without one they are not sent,
  // with an error line for each.
  using EventSender =
      std::function<engine::Routine(std::string eventName, std::optional<AnalyticsParams> data)>;
  static void SetEventSender(EventSender sender);
  [[nodiscard]] static bool HasEventSender();

 private:
  void FirstOpen();
  void Send(std::string eventName, std::optional<AnalyticsParams> data);

  std::unique_ptr<ILumoApplication> ownPlatform_;
};

}  // namespace Lumora::Util
