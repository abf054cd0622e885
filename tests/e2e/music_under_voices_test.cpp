// The music as the automation interface reports it while the kitchen's guide speaks, from
// the real program: heard lower than its volume under the line, in full again after it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

struct Heard {
  std::optional<Json> music;
  bool voice = false;
};

// One snapshot of what plays at this moment. The music stays empty unless the kitchen's own clip
// is among the players, and any clip whose path holds "/res-" counts as a voice.
Heard Playing(AutomationClient& game) {
  Heard out;
  const Json answer = game.Request({{"cmd", "sounds"}});
  for (const Json& player : answer["players"]) {
    const std::string clip = player.value("clip", std::string());
    if (clip == "Sounds/bgm/kitchen_bgm") out.music = player;
    if (clip.find("/res-") != std::string::npos) out.voice = true;
  }
  return out;
}

TEST(MusicUnderVoicesE2eTest, TheSoundsCommandHearsTheMusicLowerUnderTheGuideAndInFullAfter) {
  testing_support::TempFolder data;
  AutomationClient game(testing_support::InBuild("marulo"),
                        {"--headless", "--automation", "--data-dir", data.path().string(),
                         "--assets", testing_support::InSource("assets"), "--scene", "PizzaScene"});
  Heard now = Playing(game);
  // The voice and the music must appear in the same snapshot; after 300 steps without that the
  // assertion below ends the test.
  for (int frame = 0; frame < 300 && !(now.voice && now.music); ++frame) {
    game.Request({{"cmd", "step"}});
    now = Playing(game);
  }
  ASSERT_TRUE(now.voice && now.music) << "the guide did not speak over the kitchen's music";

  // Both are checked again after the wait, since either may have ended meanwhile and the volume is
  // read through the optional.
  game.Request({{"cmd", "step"}, {"seconds", 0.25}});
  now = Playing(game);
  ASSERT_TRUE(now.voice && now.music);
  const float volume = (*now.music)["volume"].get<float>();
  // With a volume of 0.5 the level heard must lie within 0.003 of 0.158.
  EXPECT_NEAR((*now.music)["heard"].get<float>(), 0.316f * volume, 0.003f);

  for (int frame = 0; frame < 900 && now.voice; ++frame) {
    game.Request({{"cmd", "step"}});
    now = Playing(game);
  }
  ASSERT_FALSE(now.voice) << "the guide never stopped";
  game.Request({{"cmd", "step"}, {"seconds", 0.6}});
  now = Playing(game);
  ASSERT_FALSE(now.voice);
  ASSERT_TRUE(now.music);
  // Compared with the volume read while the guide spoke, so the level must return to that same
  // setting.
  EXPECT_NEAR((*now.music)["heard"].get<float>(), volume, 1e-4);
}

}  // namespace
