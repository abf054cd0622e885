// The hints of the mixing step: the glows that pulse in turn over the ingredient buttons,
// the whisk's own glow, and the flipping hand at the buttons.
#include <string>
#include <vector>

#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/tutorial_hints.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

class HintsTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
  }

  GameObject* InMix(const std::string& name) { return Find(name, "Mix"); }
  engine::Image& Glow(int i) {
    return *InMix("glows")->GetChild(static_cast<std::size_t>(i))->GetComponent<engine::Image>();
  }
  // The glow that shows now, or -1; never two at once.
  int Pulsing() {
    int shown = -1;
    for (int i = 0; i < 6; ++i) {
      if (Glow(i).color.a <= 0 || !Glow(i).gameObject().activeInHierarchy()) continue;
      EXPECT_EQ(shown, -1) << "glows " << shown << " and " << i << " at once";
      shown = i;
    }
    return shown;
  }
  // The glows that pulse over the next frames, in order, each once per pulse.
  std::vector<int> PulsesOver(int frames) {
    std::vector<int> order;
    for (int f = 0; f < frames; ++f) {
      Step();
      const int now = Pulsing();
      if (now >= 0 && (order.empty() || order.back() != now)) order.push_back(now);
    }
    return order;
  }
  float WhiskGlow() { return InMix("tool")->GetComponent<engine::Image>()->color.a; }
};

TEST_F(HintsTest, GlowsPulseInTurnAndSkipTheSwitchedOffOnes) {
  Step();
  TapObject("oilBtn", "Mix");
  EXPECT_EQ(PulsesOver(200), (std::vector<int>{0, 1, 3, 4, 5, 0, 1}));

  // All switched off: nothing shows, yet the cycle goes on and finds a glow shown again.
  GlowController::Instance()->StopAllGlowAnim();
  EXPECT_EQ(PulsesOver(60), std::vector<int>{});
  Glow(4).gameObject().SetActive(true);
  Step(6);
  EXPECT_GT(Glow(4).color.a, 0);
}

TEST_F(HintsTest, AGlowSwitchedOffMidPulseKeepsItsAlphaAndTheCycleWaitsForIt) {
  Step(10);
  const float partial = Glow(0).color.a;
  ASSERT_GT(partial, 0.1f);
  TapObject("waterBtn", "Mix");
  EXPECT_FALSE(Glow(0).gameObject().activeSelf());
  EXPECT_GT(Glow(0).color.a, 0);  // not reset by switching it off
  int waited = 0;
  while (Glow(1).color.a == 0 && waited < 60) {
    Step();
    ++waited;
  }
  // The first pulse takes about half a second from the start, whether shown or not.
  EXPECT_GE(waited, 12);
  EXPECT_LT(waited, 30);
  EXPECT_EQ(Glow(0).color, (engine::Color{1, 1, 1, 0}));
}

TEST_F(HintsTest, TheWhiskGlowStartsFromClearEachTimeItIsShownAndStopsWhenHeld) {
  Step();
  TapObject("waterBtn", "Mix");
  TapObject("flourBtn", "Mix");
  GameObject* tool = InMix("tool");
  ASSERT_TRUE(tool->activeSelf());
  Step(10);
  const float rising = WhiskGlow();
  EXPECT_GT(rising, 0.2f);

  tool->SetActive(false);
  tool->SetActive(true);
  EXPECT_LE(WhiskGlow(), 2 * kFrame + 1e-5f);  // from alpha 0, one step of the pulse at most
  Step(10);
  EXPECT_NEAR(WhiskGlow(), 22 * kFrame, 1e-4f);

  // Switching the glow off and on within one frame restarts one pulse, not two.
  GlowObj* glow = tool->GetComponent<GlowObj>();
  glow->SetEnabled(false);
  glow->SetEnabled(true);
  Step(10);
  EXPECT_NEAR(WhiskGlow(), 22 * kFrame, 1e-4f);

  const engine::Vec2 whisk = engine::ScreenRectOf(*tool)->Center();
  game().Press(whisk);
  Step();
  game().Move({whisk.x - 40, whisk.y});
  Step();
  EXPECT_EQ(WhiskGlow(), 0);
  Step(30);
  EXPECT_EQ(tool->GetComponent<GlowObj>(), nullptr);
  EXPECT_EQ(WhiskGlow(), 0);
  game().Release({whisk.x - 40, whisk.y});
  Step();
}

TEST_F(HintsTest, TheIngredientHintFlipsEveryHalfSecondUntilItIsHidden) {
  GameObject* hint = InMix("tutoObj");
  auto* flip = hint->GetComponent<TutorialController>();
  auto up = std::make_shared<engine::Sprite>();
  auto down = std::make_shared<engine::Sprite>();
  flip->tutoImages = {up, down};
  auto shown = [&] { return hint->GetComponent<engine::Image>()->sprite; };
  Step();
  EXPECT_EQ(shown(), up);
  const struct {
    int frames;
    std::shared_ptr<engine::Sprite> expected;
  } kTimeline[] = {{15, up}, {30, down}, {30, up}, {30, down}};
  for (const auto& at : kTimeline) {
    Step(at.frames);
    EXPECT_EQ(shown(), at.expected);
  }

  TapObject("waterBtn", "Mix");
  ASSERT_FALSE(hint->activeSelf());
  hint->SetActive(true);
  const auto still = shown();
  for (int half = 0; half < 4; ++half) {
    Step(30);
    EXPECT_EQ(shown(), still);
  }
}

}  // namespace
