/*
 * Checks how a device profile is read from JSON and what the game then reports about the device.
 * The plain tests call DeviceProfile directly, by name or with JSON text, and look at the value or
 * the error that comes back. The fixture tests change the profile in their constructor, so the
 * change is in place when SetUp runs, and then ask the screen, the platform and the native calls.
 * A profile that cannot be used has to leave the game running as the desktop, with an error
 * logged.
 */
#include "game/services/app/android/device_profile.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"
#include "game/services/app/android/android_bridge.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/platform/lumo_native_manager.hpp"
#include "tests/game/services/app/android/android_device_fixture.hpp"

namespace {

using Json = nlohmann::json;
using Lumora::Util::DeviceProfile;
using Lumora::Util::PermissionState;

TEST(DeviceProfiles, ShippedProfilesAreValidAndDistinct) {
  struct Case {
    const char* name;
    const char* country;
    const char* language;
    int width, height;
  };
  const std::vector<Case> cases = {
      {"ko_phone", "KR", "ko", 2340, 1080},        {"ko_tablet", "KR", "ko", 2560, 1600},
      {"en_phone", "US", "en", 2400, 1080},        {"es_phone", "ES", "es", 2400, 1080},
      {"pt_phone", "BR", "pt", 2340, 1080},        {"ko_tablet_4x3", "KR", "ko", 2048, 1536},
      {"en_phone_cutout", "GB", "en", 2340, 1080}, {"es_phone_16x9", "MX", "es", 1920, 1080},
      {"pt_tablet_3x2", "PT", "pt", 2160, 1440},
  };
  for (const auto& c : cases) {
    const auto loaded = DeviceProfile::Load(c.name);
    ASSERT_TRUE(loaded) << c.name << ": " << loaded.error;
    const auto& p = loaded.value;
    EXPECT_EQ(p->country, c.country);
    EXPECT_EQ(p->language, c.language);
    EXPECT_EQ(p->screenWidth, c.width);
    EXPECT_EQ(p->screenHeight, c.height);
  }
}

TEST(DeviceProfiles, EachProblemIsNamed) {
  const Json base = Json::parse(R"({"country": "kr", "language": "ko",
                                    "screen": {"width": 2340, "height": 1080}})");
  const auto read = DeviceProfile::FromJson(base.dump(), "m");
  ASSERT_TRUE(read) << read.error;
  const auto& minimal = read.value;
  // The base says "kr", so the reader has to turn the country code into upper case. The next two
  // checks cover the defaults for keys the base leaves out.
  EXPECT_EQ(minimal->country, "KR");
  EXPECT_FALSE(minimal->hasNavigationBarResources);
  EXPECT_EQ(minimal->urlSchemes, (std::vector<std::string>{"http", "https"}));

  struct Case {
    const char* change;  // merged over the base; null values remove a key
    const char* named;   // the text the error must hold
  };
  // 18446744073709551615 is 2^64 - 1, above the largest signed 64-bit value, 9223372036854775807.
  // Its blockSize of 1 divides every number, so only the range rule can refuse it, not the rule on
  // whole blocks.
  const std::vector<Case> cases = {
      {R"({"country": null})", "\"country\" is missing"},
      {R"({"language": ""})", "\"language\""},
      {R"({"screen": {"width": 0, "height": 10}})", "\"screen\""},
      {R"({"screen": {"width": 2340, "height": null}})", "\"screen\""},
      {R"({"screen": "2340x1080"})", "\"screen\""},
      {R"({"freeBytes": -5})", "\"freeBytes\""},
      {R"({"freeBytes": 18446744073709551615, "blockSize": 1})", "0 to 9223372036854775807"},
      {R"({"freeBytes": 4097})", "whole number of blocks"},
      {R"({"blockSize": 0})", "\"blockSize\""},
      {R"({"navigationBar": {"shown": "yes"}})", "\"navigationBar.shown\""},
      {R"({"navigationBar": {"height": -1}})", "\"navigationBar.height\""},
      {R"({"navigationBar": 5})", "\"navigationBar\""},
      {R"({"urlSchemes": ["http", 3]})", "\"urlSchemes\""},
      {R"({"testMode": 1})", "\"testMode\""},
      {R"({"deepLink": 7})", "\"deepLink\""},
      {R"({"permissions": {"android.permission.CAMERA": {"state": "Maybe"}}})",
       "permissions.android.permission.CAMERA.state"},
      {R"({"permissions": {"android.permission.CAMERA": {"answer": "ShouldAsk"}}})",
       "permissions.android.permission.CAMERA.answer"},
      {R"({"permissions": ["android.permission.CAMERA"]})", "\"permissions\""},
  };
  for (const auto& c : cases) {
    Json profile = base;
    // The patch goes onto a fresh copy of the base and merges nested objects key by key: a null
    // height removes only the height and keeps the width, while a string or a number replaces the
    // whole object.
    profile.merge_patch(Json::parse(c.change));
    const auto refused = DeviceProfile::FromJson(profile.dump(), "x");
    EXPECT_FALSE(refused) << c.change;
    EXPECT_NE(refused.error.find(c.named), std::string::npos)
        << c.change << " gave: " << refused.error;
  }
  // An array where an object is needed, a number beyond the range of a double, and 100000 nested
  // arrays. Each must come back as an error, not as an exception or an exhausted stack.
  for (const std::string& unreadable :
       {std::string("[]"), std::string(R"({"country": "KR", "freeBytes": 1e400})"),
        R"({"country": "KR", "intentExtras": )" + std::string(100000, '[') +
            std::string(100000, ']') + "}"}) {
    const auto refused = DeviceProfile::FromJson(unreadable, "x");
    EXPECT_FALSE(refused) << unreadable.substr(0, 80);
    EXPECT_FALSE(refused.error.empty());
  }
}

TEST(DeviceProfiles, NamesStayInsideTheProfileFolder) {
  // Names with dots, a slash or a space, and the empty name, are refused with a reason.
  for (const char* name : {"..", "../LumoSettingAppInfo", "ko phone", ""}) {
    const auto refused = DeviceProfile::Load(name);
    EXPECT_FALSE(refused) << name;
    EXPECT_FALSE(refused.error.empty()) << name;
  }
  // A well-formed name without a profile and a path to an absent file must both be repeated in the
  // error, so that the reader of the log sees what was looked for.
  const auto noPhone = DeviceProfile::Load("no_such_phone");
  EXPECT_FALSE(noPhone);
  EXPECT_NE(noPhone.error.find("no_such_phone"), std::string::npos);
  const auto noFile = DeviceProfile::Load("/no/such/profile.json");
  EXPECT_FALSE(noFile);
  EXPECT_NE(noFile.error.find("/no/such/profile.json"), std::string::npos);
}

// The device as the running game sees it.
class DeviceStartTest : public testing_support::AndroidDeviceTest {
 protected:
  DeviceStartTest() {
    profile["country"] = "BR";
    profile["language"] = "pt";
    // 2000 / 1238 is about 1.6155, just inside the tablet ratio, so the GetdeviceType check at the
    // end of the test also shows that the profile's size reached the settings.
    profile["screen"] = {{"width", 2000}, {"height", 1238}};
    profile["model"] = "SM-TEST";
  }
};

TEST_F(DeviceStartTest, ProfileSetsScreenLocaleAndNativeAnswers) {
  using Lumora::Util::LumoNativeManager;
  EXPECT_TRUE(Lumora::Util::AndroidBridge::RunsOnAndroid());
  EXPECT_EQ(engine::Screen::width(), 2000);
  EXPECT_EQ(engine::Screen::height(), 1238);
  EXPECT_EQ(engine::Platform::systemLanguage(), engine::SystemLanguage::Portuguese);
  EXPECT_EQ(engine::Platform::countryCode(), "BR");
  EXPECT_EQ(engine::Platform::deviceModel(), "SM-TEST");
  EXPECT_EQ(LumoNativeManager::GetCountryCodeFromNative(), "BR");
  EXPECT_EQ(LumoNativeManager::GetLanguageCodeFromNative(), "pt");
  EXPECT_EQ(LumoNativeManager::GetOsVersion(), "14");
  EXPECT_TRUE(LumoNativeManager::DetectAppInstalled("kakaotalk://send?x=1"));
  EXPECT_FALSE(LumoNativeManager::DetectAppInstalled("whatsapp://send"));
  EXPECT_FALSE(LumoNativeManager::DetectAppInstalledAndOpen("whatsapp://send"));
  EXPECT_TRUE(LumoNativeManager::DetectAppInstalledAndOpen("kakaotalk://send?x=1"));
  // Exactly one entry: asking whether an app is installed starts nothing, and the failed whatsapp
  // call leaves no trace.
  EXPECT_EQ(Device().startedActivities(), std::vector<std::string>{"kakaotalk://send?x=1"});
  using Lumora::Util::EngineEditor::DeviceType;
  using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
  EXPECT_EQ(LumoSettingAppInfomation::GetdeviceType(), DeviceType::Tablet);
}

// Without its screen, which the reader requires, the profile is refused and no device is set up.
class BadDeviceStartTest : public testing_support::AndroidDeviceTest {
 protected:
  BadDeviceStartTest() { profile.erase("screen"); }
};

TEST_F(BadDeviceStartTest, BadProfileLeavesAnErrorAndTheDesktop) {
  EXPECT_FALSE(Lumora::Util::AndroidBridge::RunsOnAndroid());
  EXPECT_EQ(engine::Screen::width(), options.screenWidth);
  bool named = false;
  // Both texts have to be in the same error line: the field at fault and the fact that the game
  // goes on as the desktop.
  for (const auto& line : ProblemsLogged(engine::LogLevel::Error))
    named = named || (line.text.find("\"screen\"") != std::string::npos &&
                      line.text.find("runs as the desktop") != std::string::npos);
  EXPECT_TRUE(named);
  // The platform object is made in the first frame, so a step is needed before application can be
  // non-null.
  Step();
  EXPECT_NE(Lumora::Util::LumoApplication::Instance()->application, nullptr);
  EXPECT_EQ(Lumora::Util::LumoNativeManager::GetCountryCodeFromNative(),
            engine::Platform::countryCode());
}

}  // namespace
