#pragma once
// The application layer's facts for tools and tests, as the automation "state" reports
// them: "isAndroid", "deviceType", "screenWidth", "screenHeight", "systemLanguage",
// "countryCode", "deviceModel", "testMode", "deeplinkURL" and "naviHeight".
namespace Lumora::Util {

void RegisterAppInspection();

}  // namespace Lumora::Util
