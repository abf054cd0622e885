// The main menu, driven with taps on the real scene: its music, the two big buttons with
// their analytics events, and Maru's spoken line.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/menu/main_scene.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/settings/settings_popup.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using Lumora::Util::LumoAnalyticsManager;
using Lumora::Util::LumoLanguageManager;

// Compared with whole clip paths, so it has to match the resource path exactly, without a file
// extension.
constexpr const char* kMenuMusic = "Sounds/bgm/main_bgm";
constexpr const char* kClick = "Sounds/common/btn_click";

class MainMenuTest : public testing_support::GameTest {
 protected:
  // The base SetUp comes first because it starts the game. The language is set before the scene
  // loads, so the tests that expect the res-ko line need no refresh of the menu's clip.
  void SetUp() override {
    GameTest::SetUp();
    // Events are collected only once the analytics client's start-up check is done.
    ASSERT_TRUE(LumoAnalyticsManager::WaitUntilStarted(std::chrono::seconds(10)));
    LumoAnalyticsManager::ClearRecordedEvents();
    LumoLanguageManager::SetContentsLanguage(LanguageId::Korean);
    LoadScene("MainScene");
    Step();
  }

  // Problems the menu or the watcher could have caused; the event log's posts fail in
  // these tests, which run without a content server, and are its own concern.
  std::vector<std::string> Problems() const {
    std::vector<std::string> out;
    // rfind with position 0 tests the start of the line alone: a message that mentions HTTP
    // further on is still reported.
    for (const auto& line : ProblemsLogged())
      if (line.text.rfind("HTTP ", 0) != 0) out.push_back(line.text);
    return out;
  }
  // What sounds at this moment, one entry per player, so a clip playing twice is listed twice.
  // TimesStarted looks at the log of starts instead and also counts clips that have already ended.
  std::vector<std::string> PlayingClips() {
    std::vector<std::string> out;
    for (auto* player : game().audio().Playing()) out.push_back(player->clip()->path);
    return out;
  }
  // `since` is a ClipCount() taken before the action under test; the default 0 counts from the
  // beginning of the log.
  int TimesStarted(const std::string& clip, std::size_t since = 0) {
    int n = 0;
    for (const auto& c : ClipsSince(since))
      if (c == clip) ++n;
    return n;
  }
};

TEST_F(MainMenuTest, MenuMusicLoopsAndStartsAgainFromTheBeginningOnEveryVisit) {
  auto music = game().audio().Playing();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]->clip()->path, kMenuMusic);
  EXPECT_TRUE(music[0]->loop);

  // A tune that did not loop would leave the list empty by now, and a second player would add an
  // entry.
  StepSeconds(20);  // longer than the tune: it loops
  EXPECT_EQ(PlayingClips(), std::vector<std::string>{kMenuMusic});

  TapObject("pizzaBtn");
  Step();
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "PizzaScene");
  StepSeconds(1);
  // Marked while on the pizza screen, so the music's first start, back in SetUp, is not counted as
  // the return's.
  const std::size_t before = ClipCount();
  TapObject("homeBtn");
  Step(2);
  ASSERT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_EQ(TimesStarted(kMenuMusic, before), 1);
  // Other sounds may still be playing after the tap, so the menu's music is picked out by path.
  // The 0.2 seconds leave room for the few frames since it started.
  int menuMusic = 0;
  for (auto* player : game().audio().Playing()) {
    if (player->clip()->path != kMenuMusic) continue;
    ++menuMusic;
    EXPECT_LT(player->time(), 0.2) << "the music goes on from where it was left";
  }
  EXPECT_EQ(menuMusic, 1);
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, EachButtonSendsItsEventClicksAndLoadsItsScene) {
  struct Case {
    const char* button;
    const char* scene;
    const char* event;
    const char* parameter;
  };
  const Case cases[] = {
      {"pizzaBtn", "PizzaScene", "main_enter", "MainEnter"},
      {"runBtn", "GameScene", "game_enter", "GameEnter"},
      {"sliceBtn", "Menu", "slice_enter", "SliceEnter"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The previous case left for another scene, so the menu is loaded afresh, and the events are
    // cleared after that so that the tap's own event is the single one left.
    LoadScene("MainScene");
    Step();
    LumoAnalyticsManager::ClearRecordedEvents();
    const std::size_t before = ClipCount();

    TapObject(c.button);
    // The tap's frame: the event is out before the scene has changed.
    const auto& events = LumoAnalyticsManager::RecordedEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].key, c.event);
    ASSERT_TRUE(events[0].parameters.has_value());
    ASSERT_EQ(events[0].parameters->size(), 1u);
    const auto* value = events[0].Find(c.parameter);
    ASSERT_NE(value, nullptr);
    EXPECT_TRUE(value->isString());
    EXPECT_EQ(value->text(), "enter");

    // The scene changes on the frame after the tap, so its name can be checked only now.
    Step();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), c.scene);
    EXPECT_EQ(TimesStarted(kClick, before), 1);
    // The click lives on the sound manager, which outlives the menu: it is heard in full.
    const auto playing = PlayingClips();
    EXPECT_NE(std::find(playing.begin(), playing.end(), kClick), playing.end());
  }
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, TapsOnMaruWhileHeSpeaksDoNotRestartHisLine) {
  const std::string korean = "Sounds/main/res-ko/delicious";
  const double length = MainScene::Current()->moxTouchClip->length;
  ASSERT_GT(length, 0.5);

  std::size_t before = ClipCount();
  TapObject("characterBtn");
  // Taps fall at 0, 1/3 and 2/3 of the line: for a line of 1.5 seconds at 0, 0.5 and 1.0, all
  // while he speaks.
  StepSeconds(length / 3);
  TapObject("characterBtn");
  StepSeconds(length / 3);
  TapObject("characterBtn");
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{korean});

  // 2/3 + 1/2 is 7/6 of the length, so the line has ended and the next tap must start it again.
  StepSeconds(length / 2);  // past the end of the line
  before = ClipCount();
  TapObject("characterBtn");
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{korean});
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

TEST_F(MainMenuTest, AChangedLanguageSpeaksAtTheNextTapWithoutCuttingTheLineInProgress) {
  MainScene* menu = MainScene::Current();
  ASSERT_NE(menu, nullptr);
  // Read before the refresh, which puts the English clip in moxTouchClip.
  const double koreanLength = menu->moxTouchClip->length;
  std::size_t before = ClipCount();
  TapObject("characterBtn");
  Step(10);

  // What the language menu does after a change.
  LumoLanguageManager::SetContentsLanguage(LanguageId::English);
  menu->RefreshMoxTouchClip();
  TapObject("characterBtn");
  const auto playing = PlayingClips();
  EXPECT_NE(std::find(playing.begin(), playing.end(), "Sounds/main/res-ko/delicious"),
            playing.end());
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{"Sounds/main/res-ko/delicious"});

  // Ten frames of the line have already played, so its full length from here is sure to pass its
  // end.
  StepSeconds(koreanLength);
  before = ClipCount();
  TapObject("characterBtn");
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{"Sounds/main/res-en/delicious"});
}

TEST_F(MainMenuTest, InformationButtonClicksAndOpensTheSettingsPopup) {
  // With no popup beforehand, the one found later must come from the tap. The scene name stays the
  // same because the popup opens over the menu.
  ASSERT_TRUE(game().world().FindComponents<SettingsPopup>().empty());
  const std::size_t before = ClipCount();
  TapObject("infoBtn");
  Step();
  EXPECT_EQ(TimesStarted(kClick, before), 1);
  EXPECT_EQ(game().world().FindComponents<SettingsPopup>().size(), 1u);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  EXPECT_EQ(Problems(), std::vector<std::string>{});
}

}  // namespace
