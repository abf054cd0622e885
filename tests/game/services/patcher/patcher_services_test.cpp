/*
 * Checks that the store link and the probe host follow the settings last passed to
 * LumoSettingAppInfomation::Use, with the link's form chosen by build target and, on Android, by
 * store.
 */
#include "game/services/patcher/patcher_services.hpp"

#include <gtest/gtest.h>

#include <string>

#include "game/services/app/lumo_setting_app_infomation.hpp"

namespace {

using Lumora::Util::EngineEditor::AndroidPlatform;
using Lumora::Util::EngineEditor::BuildTarget;
using Lumora::Util::EngineEditor::LumoProjectAppSettings;
using Lumora::Util::EngineEditor::LumoSettingAppInfomation;

TEST(PatcherServicesTest, StoreLinkFollowsTheBuildsStore) {
  struct Case {
    BuildTarget target;
    AndroidPlatform platform;
    const char* link;
  };
  // The last case takes its host from appStoreHost and puts "id" directly before the Google store
  // id, hence "idcom.example.google".
  const Case cases[] = {
      {BuildTarget::Android, AndroidPlatform::Google, "market://details?id=com.example.google"},
      {BuildTarget::Android, AndroidPlatform::Amazon, "amzn://apps/android?p=com.example.amazon"},
      {BuildTarget::Other, AndroidPlatform::Google,
       "itms-apps://store.example.test/app/idcom.example.google"},
  };
  for (const Case& c : cases) {
    // Both store ids are filled in every case, so a link made from the wrong one shows up as a
    // mismatch.
    LumoProjectAppSettings settings;
    settings.storeId_googlemarket = "com.example.google";
    settings.storeId_amazon = "com.example.amazon";
    settings.appStoreHost = "store.example.test";
    settings.probeHost = "probe.example.test";
    settings.buildTarget = c.target;
    settings.androidPlatform = c.platform;
    LumoSettingAppInfomation::Use(settings);
    EXPECT_EQ(Lumora::Util::Patcher::services::StoreLink(), c.link);
    EXPECT_EQ(Lumora::Util::Patcher::services::ProbeHost(), "probe.example.test");
  }
}

}  // namespace
