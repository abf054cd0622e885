// The parents' corner's volume sliders carry a knob that a dragging finger takes along the
// track, and the corner's gentle runner switch is off on a new install, stored as a grown-up
// sets it, kept across a restart and played by the next run.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/prefs.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/runner/game_bg_controller.hpp"
#include "game/runner/gentle_runner.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"

namespace {

using runner::GentleRunner;

class CornerSlidersTest : public testing_support::ParentsTest {
 protected:
  engine::Rect RectOf(const std::string& name, const std::string& under = "") {
    engine::GameObject* object = Find(name, under);
    EXPECT_NE(object, nullptr) << name;
    const auto rect = object ? engine::ScreenRectOf(*object) : std::nullopt;
    EXPECT_TRUE(rect) << name << " is not on the screen";
    return rect.value_or(engine::Rect{});
  }
  bool GentleSwitchOn() { return Find("gentleToggle")->GetComponent<engine::Toggle>()->isOn(); }
};

TEST_F(CornerSlidersTest, TheKnobFollowsADraggingFingerAndStaysWhereItIsLeft) {
  OpenCornerIn(LanguageId::Spanish);
  for (const char* name : {"musicSlider", "soundSlider", "voiceSlider"}) {
    SCOPED_TRACE(name);
    const engine::Rect track = RectOf(name);
    const float y = track.y + track.height / 2;
    auto* slider = Find(name)->GetComponent<engine::Slider>();
    game().Press({track.x + track.width * 0.2f, y});
    Step();
    // Along the track and past both of its ends: the knob is under the finger, or at the
    // end the finger went beyond.
    for (const float at : {0.35f, 0.6f, 0.9f, 1.3f, 0.5f, -0.4f, 0.7f}) {
      game().Move({track.x + track.width * at, y});
      Step();
      const float expected = std::clamp(at, 0.0f, 1.0f);
      EXPECT_NEAR(slider->value(), expected, 0.02f) << at;
      const engine::Rect knob = RectOf("knob", name);
      EXPECT_NEAR(knob.Center().x, track.x + track.width * expected, 3) << at;
      EXPECT_NEAR(knob.Center().y, y, 3) << at;
      // Even at the track's start the knob leaves its label clear.
      EXPECT_GT(knob.x,
                RectOf(std::string(name) + "_label").x + RectOf(std::string(name) + "_label").width)
          << at;
    }
    game().Release({track.x + track.width * 0.7f, y});
    Step(3);
    EXPECT_NEAR(RectOf("knob", name).Center().x, track.x + track.width * 0.7f, 3);
  }
  // The knob's place comes from the stored value when the corner opens again.
  TapObject("corner_close");
  Step();
  TapObject("parentsBtn");
  Step();
  TapKeys(AnswerKeys());
  Step();
  const engine::Rect track = RectOf("musicSlider");
  EXPECT_NEAR(RectOf("knob", "musicSlider").Center().x, track.x + track.width * 0.7f, 3);
}

TEST_F(CornerSlidersTest, TheGentleSwitchIsOffAtFirstAndStoredKeptAndPlayedWhenOn) {
  OpenCornerIn(LanguageId::English);
  EXPECT_FALSE(GentleSwitchOn());
  EXPECT_FALSE(engine::Prefs::HasKey(GentleRunner::kPrefKey));
  EXPECT_EQ(Find("gentle_label")->GetComponent<engine::Text>()->text, "Gentle runner");

  TapObject("gentleToggle");
  Step();
  EXPECT_EQ(engine::Prefs::GetInt(GentleRunner::kPrefKey, -1), 1);
  Restart();
  LoadScene("GameScene");
  Step();
  auto strips = engine::World::Require().FindComponents<GameBGController>();
  ASSERT_FALSE(strips.empty());
  EXPECT_TRUE(strips.front()->gentle) << "the next run is gentle";

  OpenCornerIn(LanguageId::English);
  EXPECT_TRUE(GentleSwitchOn()) << "kept across a restart";
  TapObject("gentleToggle");
  Step();
  EXPECT_EQ(engine::Prefs::GetInt(GentleRunner::kPrefKey, -1), 0);
  LoadScene("GameScene");
  Step();
  strips = engine::World::Require().FindComponents<GameBGController>();
  ASSERT_FALSE(strips.empty());
  EXPECT_FALSE(strips.front()->gentle);
}

}  // namespace
