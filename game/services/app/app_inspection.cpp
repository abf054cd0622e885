/*
 * Publishes facts about the running app by name: each registration pairs a name with a callback
 * that fetches the value through the bridge, the engine or the platform object. The facts that
 * need a running world return an empty value while there is none, so a reader can tell "not known
 * yet" from a real answer.
 */
#include "game/services/app/app_inspection.hpp"

#include <cstdint>
#include <exception>
#include <string>

#include "engine/core/inspect.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/android/lumo_android_application.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"

namespace Lumora::Util {
namespace {

using engine::InspectValue;

// The platform object once the application object has had its first frame.
ILumoApplication* Platform() {
  // Instance() is not reached without a current world. The result can still be null with a world,
  // because `application` stays unset until the object's Start() has run.
  if (!engine::World::Current()) return nullptr;
  return LumoApplication::Instance()->application;
}

}  // namespace

void RegisterAppInspection() {
  using engine::Inspector;
  Inspector::Register("isAndroid", [] { return InspectValue(AndroidBridge::RunsOnAndroid()); });
  Inspector::Register("deviceType", [] {
    using EngineEditor::DeviceType;
    const DeviceType type = EngineEditor::LumoSettingAppInfomation::GetdeviceType();
    // Two words are possible: DeviceType::Unknown also reads as "Phone".
    return InspectValue(std::string(type == DeviceType::Tablet ? "Tablet" : "Phone"));
  });
  Inspector::Register("screenWidth",
                      [] { return InspectValue(std::int64_t{engine::Screen::width()}); });
  Inspector::Register("screenHeight",
                      [] { return InspectValue(std::int64_t{engine::Screen::height()}); });
  Inspector::Register("systemLanguage", [] {
    return InspectValue(
        std::string(engine::SystemLanguageName(engine::Platform::systemLanguage())));
  });
  Inspector::Register("countryCode", [] { return InspectValue(engine::Platform::countryCode()); });
  Inspector::Register("deviceModel", [] { return InspectValue(engine::Platform::deviceModel()); });
  // Uses the variant without a message, because IsTestMode() may show the user something and a
  // mere query must not.
  Inspector::Register("testMode", [] {
    ILumoApplication* platform = Platform();
    if (!platform) return InspectValue(std::monostate{});
    try {
      return InspectValue(platform->IsTestModeNonMessage());
    } catch (const std::exception&) {
      return InspectValue(std::monostate{});  // a device without the native class
    }
  });
  Inspector::Register("deeplinkURL", [] {
    ILumoApplication* platform = Platform();
    return platform ? InspectValue(platform->GetDeeplinkURL()) : InspectValue(std::monostate{});
  });
  Inspector::Register("naviHeight", [] {
    // GetNaviHeight is not part of ILumoApplication, so this asks the Android object directly and
    // does not wait for `application` to be set.
    if (!AndroidBridge::RunsOnAndroid() || !engine::World::Current())
      return InspectValue(std::monostate{});
    return InspectValue(std::int64_t{LumoAndroidApplication::Instance()->GetNaviHeight()});
  });
}

}  // namespace Lumora::Util
