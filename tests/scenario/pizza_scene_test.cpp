// The kitchen's step walk, driven by taps on the real scene.
#include "engine/anim/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// In walk order: kSteps[k] is the object expected once curStep has the value k + 1, so one press
// (k = 1) goes with value 2 and "Dough".
const char* const kSteps[] = {"Mix", "Dough", "Source", "Topping", "Oven", "Reaction", "End"};

class PizzaSceneTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
    Step();
  }
  // Reads each direct child's own switch, in child order. Comparing the result with a one-name
  // vector therefore checks two things: the expected step is on and its siblings are off.
  std::vector<std::string> ActiveSteps() {
    std::vector<std::string> active;
    engine::GameObject* steps = Find("go_steps");
    for (std::size_t i = 0; i < steps->childCount(); ++i)
      if (steps->GetChild(i)->activeSelf()) active.push_back(steps->GetChild(i)->name());
    return active;
  }
  // Each step shows the check button when it is done; the walk stands in for that.
  void PressCheck() {
    Find("checkBtn")->SetActive(true);
    TapObject("checkBtn");
  }
  engine::Animator& CheckAnimator() { return *Find("checkBtn")->GetComponent<engine::Animator>(); }
  // Counts over the whole list of started clips, not since some mark, so the tests compare it with
  // the total number of button taps made so far.
  std::size_t ClicksHeard() {
    std::size_t n = 0;
    for (const auto& c : game().audio().started())
      if (c.clip == "Sounds/common/btn_click") ++n;
    return n;
  }
};

TEST_F(PizzaSceneTest, CheckButtonWalksEveryStepThenStartsANewPizza) {
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  EXPECT_EQ(ActiveSteps(), std::vector<std::string>{"Mix"});
  // The first child is no step. It must stay inactive, or ActiveSteps would list it beside the
  // real one.
  EXPECT_EQ(Find("go_steps")->GetChild(0)->name(), "Dummy");
  const auto loadsBefore = engine::SceneManager::loadCount();

  // Six presses: k = 1 leads to value 2 and "Dough", k = 6 to value 7 and "End". The load count
  // checked after the loop shows that these steps switch objects within the loaded scene.
  for (int k = 1; k < 7; ++k) {
    PressCheck();
    EXPECT_EQ(PizzaSceneManager::curStep(), static_cast<StepType>(k + 1));
    EXPECT_EQ(ActiveSteps(), std::vector<std::string>{kSteps[k]});
    EXPECT_EQ(ClicksHeard(), static_cast<std::size_t>(k));
  }
  EXPECT_EQ(engine::SceneManager::loadCount(), loadsBefore);

  // A dough other than the default, so that finding Default after the reload proves a reset.
  PizzaSceneManager::curDough() = DoughType::RainBow;
  PressCheck();  // at End: a fresh pizza, no step object switched
  EXPECT_EQ(engine::SceneManager::loadCount(), loadsBefore + 1);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PizzaScene");
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  EXPECT_EQ(PizzaSceneManager::curDough(), DoughType::Default);
  EXPECT_EQ(ActiveSteps(), std::vector<std::string>{"Mix"});
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(PizzaSceneTest, KitchenMusicPlaysOnceAndLoops) {
  // The music, and beside it only the mixing step's spoken line.
  std::vector<engine::AudioSource*> musicPlayers;
  for (auto* p : game().audio().Playing())
    if (p->clip()->path == "Sounds/bgm/kitchen_bgm")
      musicPlayers.push_back(p);
    else
      EXPECT_EQ(p->clip()->path, "Sounds/game/guide/res-en/guide_mix");
  // Must stop the test on failure, since the next line indexes the first player.
  ASSERT_EQ(musicPlayers.size(), 1u);
  EXPECT_TRUE(musicPlayers[0]->loop);
  PressCheck();
  PressCheck();
  // Reloading the kitchen restarts its music rather than stacking a second copy.
  for (int k = 0; k < 5; ++k) PressCheck();
  // With the two presses above, the loop makes seven: six reach End and the seventh reloads the
  // scene.
  StepSeconds(20);
  // The pointers in musicPlayers were taken before the reload, so the players are looked up afresh
  // here.
  int music = 0;
  for (auto* p : game().audio().Playing())
    if (p->clip()->path == "Sounds/bgm/kitchen_bgm") ++music;
  EXPECT_EQ(music, 1);
}

TEST_F(PizzaSceneTest, HomeButtonLeavesFromAnyStepAndTheNextVisitStartsOver) {
  PressCheck();
  PressCheck();
  PizzaSceneManager::curDough() = DoughType::RainBow;
  TapObject("homeBtn");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "MainScene");
  // Two check presses and the home button, which makes the same click.
  EXPECT_EQ(ClicksHeard(), 3u);
  // Read while MainScene is active: leaving has already reset the step and the dough, before any
  // new kitchen is loaded.
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  EXPECT_EQ(PizzaSceneManager::curDough(), DoughType::Default);
  TapObject("pizzaBtn");
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "PizzaScene");
  EXPECT_EQ(ActiveSteps(), std::vector<std::string>{"Mix"});
}

TEST_F(PizzaSceneTest, AttentionFiresOnlyAfterThreeSeconds) {
  PizzaSceneManager::Instance()->MixManagerCheckBtnAnim();
  // Three seconds are 180 frames at 60 a second. The trigger must be absent after 179 and present
  // after 181, which leaves a frame of play on either side.
  Step(179);
  EXPECT_FALSE(CheckAnimator().WasTriggered("anim"));
  Step(2);
  EXPECT_TRUE(CheckAnimator().WasTriggered("anim"));
  EXPECT_TRUE(Logged("check btn anim"));
  EXPECT_FALSE(CheckAnimator().WasTriggered("stop"));
  PressCheck();  // the attention animation is stopped by the next step
  EXPECT_TRUE(CheckAnimator().WasTriggered("stop"));
}

TEST_F(PizzaSceneTest, PressingWithinThreeSecondsCancelsTheAttention) {
  PizzaSceneManager::Instance()->MixManagerCheckBtnAnim();
  StepSeconds(1);
  PressCheck();
  // The stop trigger is set even though the attention animation had not begun.
  EXPECT_TRUE(CheckAnimator().WasTriggered("stop"));
  // One second before the press and five after it go well past the three-second mark, so an
  // attention still pending would have fired by now.
  StepSeconds(5);
  EXPECT_FALSE(CheckAnimator().WasTriggered("anim"));
  EXPECT_FALSE(PizzaSceneManager::Instance()->checkBtnCoroutine.IsRunning());
}

TEST_F(PizzaSceneTest, NextHintIsHiddenWhenMixEnds) {
  engine::GameObject* hint = Find("Canvas_Tuto_Next")->GetChild(0);
  // Switched on by hand, so that the check below cannot pass on a hint that was hidden all along.
  hint->SetActive(true);
  PressCheck();
  EXPECT_FALSE(hint->activeSelf());
}

TEST_F(PizzaSceneTest, RainbowDoughRecoloursThePizza) {
  // Two separate empty sprites are enough, because the checks compare pointers: child 1 of the
  // pizza must take the dough and child 2 the crust.
  auto dough = std::make_shared<engine::Sprite>();
  auto crust = std::make_shared<engine::Sprite>();
  PizzaMaker* maker = PizzaSceneManager::Instance()->pizzaMaker.get();
  maker->rainbowDough = dough;
  maker->rainbowCurst = crust;
  engine::GameObject* pizza = Find("pizzaObj");
  maker->ChangeDough();  // default dough: nothing changes
  EXPECT_NE(pizza->GetChild(1)->GetComponent<engine::Image>()->sprite, dough);
  PizzaSceneManager::curDough() = DoughType::RainBow;
  maker->ChangeDough();
  EXPECT_EQ(pizza->GetChild(1)->GetComponent<engine::Image>()->sprite, dough);
  EXPECT_EQ(pizza->GetChild(2)->GetComponent<engine::Image>()->sprite, crust);
}

TEST_F(PizzaSceneTest, CanvasUiAdvancesTheCounterOnly) {
  // Unlike the check button, this call moves the static step counter and leaves the objects under
  // go_steps as they are.
  Find("PizzaSceneManager")->GetComponent<CanvasUI>()->DoNextStep();
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Dough);
  EXPECT_EQ(ActiveSteps(), std::vector<std::string>{"Mix"});
}

}  // namespace
