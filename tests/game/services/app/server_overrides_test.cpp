#include "game/services/app/server_overrides.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using namespace Lumora::Util::EngineEditor;

TEST(ServerOrigin, AcceptsOnlyAnHttpServerWithoutPath) {
  struct Case {
    std::string url;
    std::string origin;  // "" when refused
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:41233", "http://127.0.0.1:41233"},
      {"HTTPS://Content.Example.org/", "https://content.example.org"},
      {"http://localhost", "http://localhost"},
      {"http://[::1]:8080", "http://[::1]:8080"},
      {"http://ab:080", "http://ab:80"},
      {"ftp://127.0.0.1:21", ""},
      {"file:///etc/passwd", ""},
      {"127.0.0.1:8765", ""},
      {"http://", ""},
      {"http://:8765", ""},
      {"http://host:0", ""},
      {"http://host:65536", ""},
      {"http://host:", ""},
      {"http://host:12ab", ""},
      {"http://host/base", ""},
      {"http://host?x=1", ""},
      {"http://user:secret@host", ""},
      {"http://ho st", ""},
      {"http://[::1", ""},
      {"http://[]", ""},
  };
  for (const auto& c : cases) {
    const auto parsed = ParseServerOrigin(c.url);
    const auto& origin = parsed.value;
    if (c.origin.empty()) {
      EXPECT_FALSE(origin) << c.url << " gave " << origin.value_or("");
      EXPECT_FALSE(parsed.error.empty()) << c.url;
    } else {
      EXPECT_EQ(origin.value_or("(refused: " + parsed.error + ")"), c.origin) << c.url;
    }
  }
}

TEST(ServerOrigin, ReplacingKeepsPathQueryAndFragment) {
  EXPECT_EQ(ReplaceOrigin("http://127.0.0.1:8765/app/version", "https://h:1"),
            "https://h:1/app/version");
  EXPECT_EQ(ReplaceOrigin("http://old/q.php?x=1#f", "http://new"), "http://new/q.php?x=1#f");
  EXPECT_EQ(ReplaceOrigin("http://old", "http://new:2"), "http://new:2");
  EXPECT_EQ(ReplaceOrigin("not a url", "http://new"), "not a url");
}

TEST(ServerOverridesApply, RewritesEveryServerUrlOrNothing) {
  LumoProjectAppSettings base;
  base.versionServerUrl = "http://127.0.0.1:8765/app/version";
  base.versionServerTestUrl = "http://127.0.0.1:8765/version";
  base.eventLogUrl = "http://127.0.0.1:8765/q.php";
  base.privacyPolicyUrl = "http://127.0.0.1:8765/docs/privacy";
  base.termsOfServiceUrl = "http://127.0.0.1:8765/docs/terms";
  base.appTermsUrl = "http://127.0.0.1:8765/docs/app-terms";
  base.openSourceLicenseUrlAndroid = "http://127.0.0.1:8765/docs/licenses/android";
  base.openSourceLicenseUrl = "http://127.0.0.1:8765/docs/licenses";
  base.probeHost = "127.0.0.1";
  base.appStoreHost = "apps.example.org";

  LumoProjectAppSettings moved = base;
  ServerOverrides{"https://cdn.example.org:9443", "probe.example.org", true}.ApplyTo(moved);
  std::vector<std::string*> before = base.ServerUrls();
  std::vector<std::string*> after = moved.ServerUrls();
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(*after[i], "https://cdn.example.org:9443" + before[i]->substr(21)) << *before[i];
  EXPECT_EQ(moved.probeHost, "probe.example.org");
  EXPECT_EQ(moved.appStoreHost, "apps.example.org");  // not a server of the game
  EXPECT_TRUE(moved.MuteEventLog);

  const std::size_t logStart = engine::Log::Count();
  LumoProjectAppSettings refused = base;
  ServerOverrides{"ftp://cdn.example.org", "bad host; rm -rf", false}.ApplyTo(refused);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(*refused.ServerUrls()[i], *before[i]);
  EXPECT_EQ(refused.probeHost, "127.0.0.1");
  EXPECT_FALSE(refused.MuteEventLog);
  EXPECT_EQ(engine::Log::CountAtLeast(engine::LogLevel::Error, logStart), 2u);
}

// The options of a real run reach the record the game reads.
class ContentServerOptionTest : public testing_support::GameTest {
 protected:
  ContentServerOptionTest() {
    options.extra = {"--content-server", "http://127.0.0.1:41999", "--probe-host", "localhost",
                     "--mute-event-log"};
  }
};

TEST_F(ContentServerOptionTest, OptionPointsTheRecordAtTheServer) {
  const auto* s = LumoSettingAppInfomation::Instance();
  EXPECT_EQ(s->versionServerUrl, "http://127.0.0.1:41999/app/version");
  EXPECT_EQ(s->eventLogUrl, "http://127.0.0.1:41999/q.php");
  EXPECT_EQ(s->openSourceLicenseUrlAndroid, "http://127.0.0.1:41999/docs/licenses/android");
  EXPECT_EQ(s->probeHost, "localhost");
  EXPECT_TRUE(s->MuteEventLog);
}

class ContentServerEnvironmentTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    setenv("MARULO_CONTENT_SERVER", "http://localhost:42001", 1);
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    unsetenv("MARULO_CONTENT_SERVER");
  }
};

TEST_F(ContentServerEnvironmentTest, EnvironmentServesWhenNoOptionIsGiven) {
  EXPECT_EQ(LumoSettingAppInfomation::Instance()->versionServerTestUrl,
            "http://localhost:42001/version");
  // The option wins over the environment.
  options.extra = {"--content-server", "http://127.0.0.1:5"};
  Restart();
  EXPECT_EQ(LumoSettingAppInfomation::Instance()->versionServerTestUrl,
            "http://127.0.0.1:5/version");
}

}  // namespace
