/*
 * Checks the answers the desktop platform object gives in place of a device: test mode, data path,
 * opening link, free space and permissions. The fixture adds its start options in the constructor,
 * so they are in place when SetUp runs, and each test makes its own application object afterwards.
 */
#include "game/services/app/lumo_desktop_application.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoDesktopApplication;
using Lumora::Util::LumoPermissionDefine;

TEST(DesktopTestMode, OptionOrEnvironmentTurnsItOn) {
  struct Case {
    bool option;
    std::optional<std::string> env;
    bool expected;
  };
  // The option wins over the variable, as the pair of true and "0" shows. Without the option, an
  // unknown word such as "maybe" counts as off.
  const std::vector<Case> cases = {
      {false, std::nullopt, false}, {true, std::nullopt, true}, {true, "0", true},
      {false, "1", true},           {false, "true", true},      {false, "yes", true},
      {false, "0", false},          {false, "no", false},       {false, "", false},
      {false, "maybe", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LumoDesktopApplication::ReadTestModeSetting(c.option, c.env), c.expected)
        << c.option << " " << c.env.value_or("(unset)");
}

class DesktopApplicationTest : public testing_support::GameTest {
 protected:
  DesktopApplicationTest() { options.extra = {"--deeplink", "marulo://open?a=1", "--test-mode"}; }
};

TEST_F(DesktopApplicationTest, AnswersFromTheHost) {
  LumoDesktopApplication app;
  EXPECT_EQ(app.GetDataPath(), data.path().string() + "/DLC/gals/");
  EXPECT_EQ(app.GetDeeplinkURL(), "marulo://open?a=1");
  EXPECT_TRUE(app.IsTestMode());
  EXPECT_TRUE(app.IsTestModeNonMessage());

  EXPECT_TRUE(app.CheckAvailableStorageSpace(0));
  EXPECT_TRUE(app.CheckAvailableStorageSpace(1024));
  EXPECT_FALSE(app.CheckAvailableStorageSpace(std::numeric_limits<std::int64_t>::max() / 2));
  EXPECT_FALSE(app.CheckAvailableStorageSpace(-1));  // wraps to a size nothing holds

  for (auto kind : {LumoPermissionDefine::Camera, LumoPermissionDefine::Notification,
                    LumoPermissionDefine::Network}) {
    EXPECT_TRUE(app.IsPermission(kind));
    int answers = 0;
    // A grant adds 1 and a refusal 100, so a total of 1 means a single granted answer, given
    // before PermissionCheck returns. No call would leave 0 and a double grant 2.
    app.PermissionCheck(kind, [&](bool granted) { answers += granted ? 1 : 100; });
    EXPECT_EQ(answers, 1);
  }
}

TEST_F(DesktopApplicationTest, UnreadableFolderMeansNoRoom) {
  // The folder does not exist, so its free space cannot be read. That must count as no room even
  // for one byte, with an error logged.
  engine::Platform::SetDataFolder(data.path() / "no" / "such" / "folder");
  LumoDesktopApplication app;
  EXPECT_FALSE(app.CheckAvailableStorageSpace(1));
  EXPECT_FALSE(ProblemsLogged(engine::LogLevel::Error).empty());
  engine::Platform::SetDataFolder(data.path());
}

}  // namespace
