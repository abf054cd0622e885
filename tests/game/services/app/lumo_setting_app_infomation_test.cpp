/*
 * Checks the app's settings record and the values worked out from it: the device type, the app and
 * store ids, and the address of the version file. The plain tests call the rules with made-up
 * settings or JSON, or read the shipped record through Instance. That record depends on the
 * resource root and its cache, so the test that changes them puts both back. The fixtures at the
 * end run the game to see which base address is used before and after the platform object exists,
 * and in test mode.
 */
#include "game/services/app/lumo_setting_app_infomation.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/resources/resources.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoApplication;
using Lumora::Util::LumoNativePopupController;
using namespace Lumora::Util::EngineEditor;

TEST(DeviceTypeRule, TabletsAreWideScreensOfModestRatio) {
  struct Case {
    int width, height;
    DeviceType expected;
  };
  // A tablet is wider than 1000 and its longer side divided by its shorter one stays below a limit
  // near 1.616: 2000 / 1238 is about 1.6155 and passes, 2000 / 1237 is about 1.6168 and does not.
  // The width rule takes the width as given, not the longer side, so 800x1280 stays a phone
  // although its ratio is 1.6.
  const std::vector<Case> cases = {
      {2560, 1600, DeviceType::Tablet},  // ratio 1.6
      {2340, 1080, DeviceType::Phone},   // ratio 2.17
      {1000, 600, DeviceType::Phone},    // not wider than 1000
      {1001, 700, DeviceType::Tablet},
      {1600, 990, DeviceType::Tablet},  // 160/99 rounds just below the limit in float
      {2000, 1238, DeviceType::Tablet},
      {2000, 1237, DeviceType::Phone},
      {1600, 2560, DeviceType::Tablet},  // portrait: the sides' ratio counts
      {1080, 2340, DeviceType::Phone},
      {800, 1280, DeviceType::Phone},  // portrait tablet narrower than 1000
  };
  for (const auto& c : cases)
    EXPECT_EQ(LumoSettingAppInfomation::DeviceTypeForScreen(c.width, c.height), c.expected)
        << c.width << "x" << c.height;
}

TEST(SettingsIds, EachBuildUsesItsOwnStorePair) {
  LumoProjectAppSettings s;
  s.appId_amazon = "app-amazon";
  s.appId_googlemarket = "app-google";
  s.appId_appstore = "app-ios";
  s.storeId_amazon = "store-amazon";
  s.storeId_googlemarket = "store-google";
  struct Case {
    BuildTarget target;
    AndroidPlatform platform;
    std::string appId, storeId;
  };
  const std::vector<Case> cases = {
      {BuildTarget::Android, AndroidPlatform::Google, "app-google", "store-google"},
      {BuildTarget::Android, AndroidPlatform::Amazon, "app-amazon", "store-amazon"},
      // Other platforms take the app-store id but keep the Android store id.
      {BuildTarget::Other, AndroidPlatform::Google, "app-ios", "store-google"},
      {BuildTarget::Other, AndroidPlatform::Amazon, "app-ios", "store-amazon"},
  };
  // One record is reused with only the target and platform changed. The ids of the other stores
  // stay filled in, so a wrong pick shows up by its name and not as an empty text.
  for (const auto& c : cases) {
    s.buildTarget = c.target;
    s.androidPlatform = c.platform;
    EXPECT_EQ(LumoSettingAppInfomation::AppIdFor(s), c.appId);
    EXPECT_EQ(LumoSettingAppInfomation::StoreIdFor(s), c.storeId);
  }
}

TEST(SettingsRecord, ReadsEveryFieldAndReportsWhatItCannotUse) {
  const auto read = LumoProjectAppSettings::FromJson(R"({
      "RequireInternet": false, "RequireCamera": true, "OptionalRecord": true,
      "AppURLScheme": "marulo", "MuteEventLog": true, "appId_amazon": "a",
      "AndroidPlatform": "Amazon", "versionServerUrl": "http://h/app/version",
      "probeHost": "example.org", "RequireRecord": "yes", "storeId_amazon": 7,
      "buildTarget": "Web", "colour": "red"})");
  // A record still comes back although some fields cannot be used: a bad field costs only itself.
  ASSERT_TRUE(read);
  const auto& s = read.settings;
  const auto& problems = read.problems;
  EXPECT_FALSE(s->RequireInternet);
  EXPECT_TRUE(s->RequireNetworkState);  // absent: its default
  EXPECT_TRUE(s->RequireCamera);
  EXPECT_TRUE(s->OptionalRecord);
  EXPECT_EQ(s->AppURLScheme, "marulo");
  EXPECT_TRUE(s->MuteEventLog);
  EXPECT_EQ(s->appId_amazon, "a");
  EXPECT_EQ(s->androidPlatform, AndroidPlatform::Amazon);
  EXPECT_EQ(s->versionServerUrl, "http://h/app/version");
  EXPECT_EQ(s->probeHost, "example.org");
  // Wrong kinds keep their defaults, each with a line naming the field.
  EXPECT_FALSE(s->RequireRecord);
  EXPECT_EQ(s->storeId_amazon, "");
  EXPECT_EQ(s->buildTarget, BuildTarget::Android);
  // The four are a string for RequireRecord, a number for storeId_amazon, the unknown target "Web"
  // and the unknown field colour. Absent fields such as RequireNetworkState add no line.
  ASSERT_EQ(problems.size(), 4u);
  for (const char* field : {"RequireRecord", "storeId_amazon", "buildTarget", "colour"}) {
    bool named = false;
    for (const auto& p : problems) named = named || p.find(field) != std::string::npos;
    EXPECT_TRUE(named) << field;
  }

  // A hundred thousand nested arrays show that deep input is refused instead of exhausting the
  // stack.
  const std::string deep =
      "{\"AppURLScheme\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  for (const std::string& broken :
       {std::string(), std::string("[1,2]"), std::string("{\"a\":"), std::string("42"),
        std::string("{\"RequireCamera\": 1e400}"), deep}) {
    const auto refused = LumoProjectAppSettings::FromJson(broken);
    EXPECT_FALSE(refused) << broken;
    // Text refused as a whole gives one reason, not a line for each field.
    EXPECT_EQ(refused.problems.size(), 1u) << broken;
  }
  EXPECT_TRUE(LumoProjectAppSettings::FromJson("{\"AndroidPlatform\": 1}"));
}

TEST(SettingsRecord, TheContentCeilingIsAWholeNumberOfBytesAboveZero) {
  constexpr std::uint64_t kDefault = std::uint64_t{256} * 1024 * 1024;
  EXPECT_EQ(LumoProjectAppSettings{}.contentMaxBytes, kDefault);
  EXPECT_EQ(LumoSettingAppInfomation::Instance()->contentMaxBytes, kDefault) << "as shipped";
  // 1073741824 is 1024 * 1024 * 1024, or 1 << 30, four times the default of 268435456.
  const auto read = LumoProjectAppSettings::FromJson(R"({"contentMaxBytes": 1073741824})");
  EXPECT_EQ(read.settings->contentMaxBytes, std::uint64_t{1} << 30);
  EXPECT_TRUE(read.problems.empty());
  // A null is a problem too, unlike an absent key. In each case the record itself survives and
  // keeps the default ceiling.
  for (const char* value : {"0", "-1", "1.5", "\"big\"", "null"}) {
    const auto refused =
        LumoProjectAppSettings::FromJson(std::string(R"({"contentMaxBytes": )") + value + "}");
    ASSERT_TRUE(refused) << value;
    EXPECT_EQ(refused.settings->contentMaxBytes, kDefault) << value;
    ASSERT_EQ(refused.problems.size(), 1u) << value;
    EXPECT_NE(refused.problems[0].find("contentMaxBytes"), std::string::npos);
  }
}

TEST(SettingsRecord, ShippedRecordIsCompleteAndHeldOnce) {
  const LumoProjectAppSettings* s = LumoSettingAppInfomation::Instance();
  EXPECT_TRUE(LumoSettingAppInfomation::HasRecord());
  EXPECT_EQ(s, LumoSettingAppInfomation::Instance());
  EXPECT_EQ(LumoSettingAppInfomation::GetCurrentAndroidPlatform(), AndroidPlatform::Google);
  EXPECT_EQ(LumoSettingAppInfomation::GetAppId(), "marulo_pizza_google");
  EXPECT_EQ(LumoSettingAppInfomation::GetstoreId(), "com.marulo.pizza");
  EXPECT_TRUE(s->versionServerUrl.ends_with("/app/version"));
  EXPECT_TRUE(s->versionServerTestUrl.ends_with("/version"));
  // An address ending in "/app/version" also ends in "/version", so the check above would accept
  // the production path. This one tells the two apart.
  EXPECT_FALSE(s->versionServerTestUrl.ends_with("/app/version"));
  for (const std::string& url : {s->versionServerUrl, s->versionServerTestUrl, s->eventLogUrl,
                                 s->privacyPolicyUrl, s->termsOfServiceUrl, s->appTermsUrl,
                                 s->openSourceLicenseUrlAndroid, s->openSourceLicenseUrl})
    EXPECT_TRUE(url.starts_with("http://")) << url;
  EXPECT_FALSE(s->testModeClassName.empty());
  EXPECT_FALSE(s->probeHost.empty());
  // The record's file is where the two names say.
  EXPECT_TRUE(std::filesystem::is_regular_file(
      testing_support::SourceDir() / LumoProjectAppSettings::assetPath /
      (std::string(LumoProjectAppSettings::assetName) + ".json")));
}

TEST(SettingsRecord, MissingResourceGivesAnErrorAndDefaults) {
  testing_support::TempFolder emptyAssets;
  const auto previousRoot = engine::Resources::root();
  engine::Resources::SetRoot(emptyAssets.path());
  // The cache is cleared after the root is changed, because a record loaded by an earlier test
  // could otherwise still be found and hide the missing file.
  engine::Resources::ClearCache();
  // Only lines logged from here on count, so an error left by an earlier test cannot satisfy the
  // check.
  const std::size_t logStart = engine::Log::Count();

  const LumoProjectAppSettings* s = LumoSettingAppInfomation::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(LumoSettingAppInfomation::HasRecord());
  EXPECT_TRUE(s->RequireInternet);
  EXPECT_EQ(s->versionServerUrl, "");
  EXPECT_EQ(LumoSettingAppInfomation::GetAppId(), "");
  bool reported = false;
  for (const auto& line : engine::Log::Since(logStart))
    reported = reported || (line.level == engine::LogLevel::Error &&
                            line.text.find("LumoSettingAppInfo") != std::string::npos);
  EXPECT_TRUE(reported);

  // Root and cache are both reset, so that later tests load the shipped record and not the
  // defaults made here.
  engine::Resources::SetRoot(previousRoot);
  engine::Resources::ClearCache();
}

TEST(PatcherUrl, ComposedFromBaseAppIdAndDeviceType) {
  EXPECT_EQ(
      LumoSettingAppInfomation::ComposePatcherUrl("http://h/app/version", "app", DeviceType::Phone),
      "http://h/app/version/app_phone");
  EXPECT_EQ(
      LumoSettingAppInfomation::ComposePatcherUrl("http://h/version", "app", DeviceType::Tablet),
      "http://h/version/app_tablet");
}

// The version-file address as the running game builds it, on the desktop.
class PatcherUrlTest : public testing_support::GameTest {
 protected:
  // Compares only the start of each line, so the reason that follows the prefix is free to vary.
  bool LoggedStartingWith(const std::string& prefix) const {
    for (const auto& line : ProblemsLogged())
      if (line.text.starts_with(prefix)) return true;
    return false;
  }
  const LumoProjectAppSettings& Settings() { return *LumoSettingAppInfomation::Instance(); }
};

TEST_F(PatcherUrlTest, ProductionBaseOutsideTestModeAndTestBaseBeforeThePlatformIsSet) {
  // In this state there is no platform object to ask about test mode, so GetPatcherUrl logs a
  // problem and falls back to the test base.
  ASSERT_EQ(LumoApplication::Instance()->application, nullptr);  // before the first frame
  EXPECT_EQ(LumoSettingAppInfomation::GetPatcherUrl(),
            Settings().versionServerTestUrl + "/marulo_pizza_google_phone");
  EXPECT_TRUE(LoggedStartingWith("LumoApplication exception : "));

  // The first frame makes the platform object. The same call then gives the production base, so
  // the address from the earlier call must not be kept.
  Step();
  ASSERT_NE(LumoApplication::Instance()->application, nullptr);
  EXPECT_EQ(LumoSettingAppInfomation::GetPatcherUrl(),
            Settings().versionServerUrl + "/marulo_pizza_google_phone");
  EXPECT_EQ(LumoSettingAppInfomation::patcherUrl(),
            Settings().versionServerUrl + "/marulo_pizza_google_phone");
}

class TestModeTabletPatcherUrlTest : public PatcherUrlTest {
 protected:
  TestModeTabletPatcherUrlTest() {
    options.extra = {"--test-mode"};
    // 2560 / 1600 is 1.6, which makes this screen a tablet. The size is set in the constructor so
    // that it is in place when SetUp runs.
    options.screenWidth = 2560;
    options.screenHeight = 1600;
  }
};

TEST_F(TestModeTabletPatcherUrlTest, TestModeTakesTheTestBase) {
  Step();
  EXPECT_EQ(LumoSettingAppInfomation::GetdeviceType(), DeviceType::Tablet);
  EXPECT_EQ(LumoSettingAppInfomation::GetPatcherUrl(),
            Settings().versionServerTestUrl + "/marulo_pizza_google_tablet");
  // The device type is decided once: a later screen change does not move it.
  engine::Screen::SetSize(2340, 1080);
  // 2340x1080 has a ratio of about 2.17 and would give Phone if the type were decided again.
  EXPECT_EQ(LumoSettingAppInfomation::GetdeviceType(), DeviceType::Tablet);
}

}  // namespace
