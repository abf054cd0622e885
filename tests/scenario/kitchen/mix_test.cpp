// The mixing step, played with real taps on the ingredient buttons and real drags of the
// whisk through the bowl's zones.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/mix_trigger.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/tutorial_hints.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

// The order has to match the values of Ingredient, because Add uses the enum as an index here.
// Water is 0 and Candy is 5, the same numbers the tests use for the children of glows and bowlObj.
const char* const kButtons[] = {"waterBtn", "flourBtn", "oilBtn",
                                "saltBtn",  "sugarBtn", "candyBtn"};

// A stirring test keeps a fixed order: two ingredients go in so that the whisk appears, GrabWhisk
// puts the finger down, PassThrough or StirCircle moves it while it stays down, and LetGo lifts it
// before any further tap.
class MixStepTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    OpenKitchen();
  }
  // Kept apart from SetUp so that a test can open the kitchen a second time after Restart. The
  // frame after loading lets the scene run once before anything is tapped or read.
  void OpenKitchen() {
    LoadScene("PizzaScene");
    Step();
  }

  // The instance is looked up on each call, so after Restart and a new OpenKitchen this gives the
  // new scene's manager. A reference kept from before the restart would not.
  MixManager& mix() { return *MixManager::Instance(); }
  GameObject* InMix(const std::string& name) { return Find(name, "Mix"); }
  Vec2 CentreOf(const std::string& name) { return engine::ScreenRectOf(*InMix(name))->Center(); }
  void Add(Ingredient ingredient) { TapObject(kButtons[static_cast<int>(ingredient)], "Mix"); }

  float Gauge() { return InMix("slider")->GetComponent<engine::Slider>()->value(); }
  // Passes since this zone last raised the gauge, not a total: the count goes back to 0 on the
  // zone's fourth pass, so it reads 0 to 3.
  int Passes(int zone) {
    return InMix("MixTrigger" + std::to_string(zone))->GetComponent<MixTrigger>()->collideCnt;
  }
  std::size_t BubblesShown() {
    std::size_t n = 0;
    for (const auto& b : InMix("bubbles")->children()) n += b->activeSelf() ? 1 : 0;
    return n;
  }
  // Counts by path over everything the audio system has started, so two clips loaded from the same
  // path count as one sound. The clip must not be null, since its path is read.
  std::size_t Heard(const std::shared_ptr<engine::AudioClip>& clip) {
    std::size_t n = 0;
    for (const auto& started : game().audio().started()) n += started.clip == clip->path ? 1 : 0;
    return n;
  }
  // Counts the whole trigger history, so the numbers add up over a test. Compare with an earlier
  // count to see what one action caused.
  std::size_t Particles(const std::string& trigger) {
    std::size_t n = 0;
    for (const auto& t : InMix("particleAnim")->GetComponent<engine::Animator>()->triggerHistory())
      n += t.name == trigger ? 1 : 0;
    return n;
  }
  GameObject* NextHint() { return Find("Canvas_Tuto_Next")->GetChild(0); }

  // The finger takes the whisk and carries it to the middle of the bowl, clear of the zones.
  void GrabWhisk() {
    // The whisk is hidden until two ingredients are in, so this fails if it is called earlier. The
    // finger is still down when the helper returns.
    ASSERT_TRUE(InMix("tool")->activeInHierarchy());
    game().Press(CentreOf("tool"));
    Step();
    DragTo(CentreOf("bowlObj"));
  }
  // One frame to move the whisk, one for the physics to see where it now is.
  void DragTo(Vec2 p) {
    game().Move(p);
    Step(2);
  }
  // Going back to the middle takes the whisk out of the zone, which is what lets the next call on
  // the same zone count as a new pass. One call makes one pass and takes four frames.
  void PassThrough(int zone) {
    DragTo(CentreOf("MixTrigger" + std::to_string(zone)));
    DragTo(CentreOf("bowlObj"));
  }
  // One circle on the stirring radius, counter-clockwise, starting between two zones.
  void StirCircle() {
    const Vec2 c = CentreOf("bowlObj");
    // The angles are in radians: steps of 22.5 degrees from a start at 45. The first move goes to
    // 67.5 degrees and the sixteenth to 405, which is 45 again, so circles join up without a gap
    // and each takes up where the last one ended.
    for (int i = 1; i <= 16; ++i) {
      const float a = 0.7853982f + 0.3926991f * static_cast<float>(i);
      game().Move({c.x + 125 * std::cos(a), c.y - 125 * std::sin(a)});  // screen y points down
      Step();
    }
    // The moves above get one frame each, so the last position needs this extra frame before the
    // physics has seen it.
    Step();
  }
  void LetGo() {
    game().Release(CentreOf("bowlObj"));
    Step();
  }
};

TEST_F(MixStepTest, FortyPassesFillTheGaugeAndTheCheckButtonAsksForAttention) {
  EXPECT_FALSE(Find("checkBtn")->activeSelf());
  Add(Ingredient::Water);
  Add(Ingredient::Flour);
  GrabWhisk();
  // Whole-number division gives the rises so far. At pass 7 the gauge is 0.1, the zone's count 3
  // and one bubble shows; at pass 39 the gauge is 0.9, the count 3 and the bubbles stop at eight.
  // The asserts end the test at the first wrong pass instead of repeating the failure for those
  // after it.
  for (int pass = 1; pass <= 39; ++pass) {
    PassThrough(0);
    ASSERT_EQ(Heard(mix().step1_mix), static_cast<std::size_t>(pass));
    ASSERT_NEAR(Gauge(), 0.1f * static_cast<float>(pass / 4), 1e-5f) << "pass " << pass;
    ASSERT_EQ(Passes(0), pass % 4);
    ASSERT_EQ(BubblesShown(), std::min<std::size_t>(pass / 4, 8));
  }
  EXPECT_FALSE(Find("checkBtn")->activeSelf());
  EXPECT_FALSE(MixTrigger::canNextStep());
  EXPECT_EQ(Heard(mix().step1_checkbutton), 0u);

  // The fortieth pass is the zone's tenth fourth pass, so the gauge rises from 0.9 to 1. All that
  // follows from a full gauge is checked before the finger is lifted: the whisk goes away while it
  // is still held.
  PassThrough(0);
  EXPECT_FLOAT_EQ(Gauge(), 1.0f);
  EXPECT_TRUE(MixTrigger::canNextStep());
  EXPECT_TRUE(Find("checkBtn")->activeSelf());
  EXPECT_FALSE(InMix("tool")->activeSelf());
  EXPECT_EQ(Heard(mix().step1_checkbutton), 1u);
  EXPECT_EQ(Particles("circle"), 1u);
  EXPECT_EQ(mix().curBubbleIdx, 8);  // ten rises, eight bubbles: the last two show nothing
  EXPECT_EQ(BubblesShown(), 8u);
  for (const auto& glow : InMix("glows")->children()) EXPECT_FALSE(glow->activeSelf());
  EXPECT_TRUE(NextHint()->activeSelf());
  EXPECT_TRUE(Logged("Mix Action"));
  EXPECT_TRUE(Logged("1"));
  EXPECT_TRUE(Logged("다음 단계로 이동 가능"));
  LetGo();

  auto* check = Find("checkBtn")->GetComponent<engine::Animator>();
  // The request for attention fires three seconds after the gauge fills. The two waits check at
  // about 2.8 and 3.1 seconds; the margin is there because a few frames have already gone by in
  // the last pass and in LetGo.
  StepSeconds(2.8);
  EXPECT_FALSE(check->WasTriggered("anim"));
  StepSeconds(0.3);
  EXPECT_TRUE(check->WasTriggered("anim"));
  TapObject("checkBtn");
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Dough);
  EXPECT_TRUE(check->WasTriggered("stop"));
  EXPECT_FALSE(NextHint()->activeSelf());
  EXPECT_FALSE(MixTrigger::canNextStep());  // the zones were switched off with their step
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(MixStepTest, EachZoneCountsItsOwnPasses) {
  Add(Ingredient::Water);
  Add(Ingredient::Flour);
  GrabWhisk();
  PassThrough(0);
  PassThrough(1);
  PassThrough(0);
  PassThrough(1);
  EXPECT_EQ(Passes(0), 2);
  EXPECT_EQ(Passes(1), 2);
  // Four passes have been made in all, but only two in either zone, so nothing has risen yet. Two
  // more in zone 0 make its fourth: the gauge goes to 0.1 and that zone's count to 0, while zone 1
  // keeps its 2.
  EXPECT_EQ(Gauge(), 0.0f);
  EXPECT_EQ(Heard(mix().step1_mix), 4u);
  PassThrough(0);
  PassThrough(0);
  EXPECT_NEAR(Gauge(), 0.1f, 1e-6f);
  EXPECT_EQ(Passes(0), 0);
  EXPECT_EQ(Passes(1), 2);
}

TEST_F(MixStepTest, StirringInCirclesGoesThroughEveryZoneOncePerCircle) {
  Add(Ingredient::Water);
  Add(Ingredient::Flour);
  GrabWhisk();
  // Each zone rises on its own fourth pass, so even circles fill the gauge 0.4 per four.
  const struct {
    int circles;
    float gauge;
  } kAfter[] = {{1, 0.0f}, {4, 0.4f}, {8, 0.8f}, {11, 0.8f}};
  // Carried over from row to row, so the circles in kAfter are totals: the second row adds three
  // circles to the first one, not four.
  int done = 0;
  for (const auto& after : kAfter) {
    for (; done < after.circles; ++done) StirCircle();
    EXPECT_EQ(Heard(mix().step1_mix), static_cast<std::size_t>(4 * done)) << done << " circles";
    EXPECT_NEAR(Gauge(), after.gauge, 1e-5f) << done << " circles";
    for (int zone = 0; zone < 4; ++zone) EXPECT_EQ(Passes(zone), done % 4) << "zone " << zone;
    EXPECT_FALSE(Find("checkBtn")->activeSelf());
  }
  // After eleven circles the gauge is 0.8 and all four zones stand at 3. In the twelfth the first
  // zone reached brings it to 0.9 and the second to 1, so the gauge fills partway round.
  StirCircle();
  EXPECT_TRUE(Find("checkBtn")->activeSelf());
  EXPECT_FLOAT_EQ(Gauge(), 1.0f);
}

// The full gauge asks the controller for attention, which stops a pending request first:
// the check button is then asked once, three seconds after the mix is done.
TEST_F(MixStepTest, TheFullGaugeReplacesAPendingAttentionRequest) {
  Add(Ingredient::Water);
  Add(Ingredient::Flour);
  GrabWhisk();
  for (int pass = 1; pass <= 39; ++pass) PassThrough(0);
  // Counting from this request, it is due at 3 seconds. The gauge fills at about 2, which moves
  // the attention to about 5. The checks below fall near 4.8, 5.1 and 10.1 seconds, so both an
  // early firing and a second one would show.
  PizzaSceneManager::Instance()->MixManagerCheckBtnAnim();
  StepSeconds(2);
  PassThrough(0);
  ASSERT_TRUE(MixTrigger::canNextStep());

  auto* check = Find("checkBtn")->GetComponent<engine::Animator>();
  // Counts the triggers because WasTriggered could not tell one request for attention from two.
  const auto attentions = [&] {
    std::size_t n = 0;
    for (const auto& t : check->triggerHistory()) n += t.name == "anim" ? 1 : 0;
    return n;
  };
  StepSeconds(2.8);
  EXPECT_EQ(attentions(), 0u);  // the earlier request would have fired by now
  StepSeconds(0.3);
  EXPECT_EQ(attentions(), 1u);
  StepSeconds(5);
  EXPECT_EQ(attentions(), 1u);
}

TEST_F(MixStepTest, IngredientsGoInOnceAndTheWhiskComesWithTheSecond) {
  EXPECT_TRUE(InMix("tutoObj")->activeSelf());
  // VoiceOf gives a reference, so this puts a clip with a known path in the place of the spoken
  // name, to be looked for among the started sounds below.
  mix().VoiceOf(Ingredient::Water) =
      engine::Resources::Load<engine::AudioClip>("Sounds/common/chime");
  Add(Ingredient::Water);
  EXPECT_FALSE(InMix("tutoObj")->activeSelf());
  EXPECT_TRUE(InMix("bowlObj")->GetChild(0)->activeSelf());
  EXPECT_FALSE(InMix("glows")->GetChild(0)->activeSelf());
  EXPECT_TRUE(InMix("glows")->GetChild(1)->activeSelf());
  EXPECT_FALSE(InMix("tool")->activeSelf());
  EXPECT_EQ(Particles("framework"), 1u);
  EXPECT_TRUE(Logged("bowl 에 0를 넣습니다."));
  // The spoken name and the splash start together.
  const auto& started = game().audio().started();
  // The check reads the last two sounds by position: the name first, then the splash. A sound
  // added after these in the same tap would shift them and fail the test.
  ASSERT_GE(started.size(), 2u);
  EXPECT_EQ(started[started.size() - 2].clip, "Sounds/common/chime");
  EXPECT_EQ(started.back().clip, mix().EffectOf(Ingredient::Water)->path);
  EXPECT_EQ(started[started.size() - 2].time, started.back().time);

  const std::size_t splashes = Heard(mix().EffectOf(Ingredient::Water));
  Add(Ingredient::Water);  // already in: it does not go in again
  EXPECT_EQ(Heard(mix().EffectOf(Ingredient::Water)), splashes);
  EXPECT_EQ(mix().activateToolCnt, 1);
  EXPECT_EQ(Particles("framework"), 1u);

  Add(Ingredient::Flour);
  EXPECT_EQ(mix().activateToolCnt, 2);
  EXPECT_TRUE(InMix("tool")->activeSelf());
  EXPECT_TRUE(InMix("bowlObj")->GetChild(1)->activeSelf());
  // The first ingredient sets off this trigger once and the two after it twice each, so the count
  // goes 1, 3, 5.
  EXPECT_EQ(Particles("framework"), 3u);
  Add(Ingredient::Salt);
  EXPECT_EQ(Particles("framework"), 5u);

  // The stirring hint circles the bowl's middle.
  ASSERT_TRUE(InMix("tutoObjRotate")->activeSelf());
  GameObject* hand = InMix("tutoRotateHand");
  std::vector<engine::Vec3> seen;
  for (int frame = 0; frame < 3; ++frame) {
    Step();
    seen.push_back(hand->transform().localPosition());
    // The circle's centre is (97, -51) in the hand's local coordinates, with the radius StirCircle
    // uses. A hand standing still on the circle would pass this too, which is why the positions of
    // neighbouring frames are compared afterwards.
    EXPECT_NEAR(std::hypot(seen.back().x - 97, seen.back().y + 51), 125, 1e-3);
  }
  EXPECT_NE(seen[0], seen[1]);
  EXPECT_NE(seen[1], seen[2]);
}

// What a child sees and hears of an ingredient button: in full colour and silent of any
// "done" until its ingredient is in; then faded with a tick, and every further tap on it,
// on the tick too, answers with the soft "done" alone, even once the bowl is full.
TEST_F(MixStepTest, AnIngredientInTheBowlLooksUsedAndASecondTapSaysSoSoftly) {
  // Fails when the fade and the tick disagree, and then returns whether the tick shows, so a
  // caller checks both signs with one call.
  const auto looksUsed = [&](const char* button) {
    const float alpha = InMix(button)->GetComponent<engine::Image>()->color.a;
    const bool ticked = Find("usedMark", button)->activeInHierarchy();
    EXPECT_EQ(ticked, alpha < 1) << button << ": the fade and the tick go together";
    return ticked;
  };
  ASSERT_NE(mix().step1_alreadyIn, nullptr);
  ASSERT_EQ(mix().step1_alreadyIn->path, "Sounds/common/already_done");
  for (const char* button : kButtons) EXPECT_FALSE(looksUsed(button));

  Add(Ingredient::Salt);
  EXPECT_TRUE(looksUsed("saltBtn"));
  for (const char* button : {"waterBtn", "flourBtn", "oilBtn", "sugarBtn", "candyBtn"})
    EXPECT_FALSE(looksUsed(button));
  Step();
  testing_support::ExpectDrawnInItsPlace(testing_support::Shoot("mix-used-ingredient"),
                                         Find("usedMark", "saltBtn"), "usedMark",
                                         "mix-used-ingredient");
  EXPECT_EQ(Heard(mix().step1_alreadyIn), 0u) << "a first tap puts it in, it is not done yet";

  struct Tap {
    const char* what;
    std::function<void()> tap;
  };
  const Tap taps[] = {
      {"the button", [&] { Add(Ingredient::Salt); }},
      {"the tick on it",
       [&] {
         // Taps the screen at the middle of the tick instead of naming the button, to show that
         // the tick lying over the button does not swallow the touch.
         const Vec2 tick = engine::ScreenRectOf(*Find("usedMark", "saltBtn"))->Center();
         TapScreen(tick.x, tick.y);
         Step();
       }},
  };
  std::size_t done = 0;
  for (const Tap& t : taps) {
    SCOPED_TRACE(t.what);
    const std::size_t before = ClipCount();
    t.tap();
    // Comparing the whole list, not just looking for the soft sound, also proves that neither the
    // ingredient's name nor its splash was played.
    EXPECT_EQ(ClipsSince(before), std::vector<std::string>{"Sounds/common/already_done"});
    EXPECT_EQ(Heard(mix().step1_alreadyIn), ++done);
    EXPECT_EQ(mix().activateToolCnt, 1);
    EXPECT_EQ(Particles("framework"), 1u);
  }

  // A full bowl takes nothing new, and still says "done" for what is in it.
  Add(Ingredient::Water);
  GrabWhisk();
  for (int pass = 0; pass < 40; ++pass) PassThrough(0);
  LetGo();
  ASSERT_TRUE(Find("checkBtn")->activeSelf());
  const std::size_t before = ClipCount();
  Add(Ingredient::Water);
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{"Sounds/common/already_done"});
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(MixStepTest, CandyMakesARainbowPizzaAtOnce) {
  PizzaMaker* maker = PizzaSceneManager::Instance()->pizzaMaker.get();
  // New sprites are objects of their own, so the pointer comparisons below can only match once the
  // maker has put these very pictures on the pizza.
  maker->rainbowDough = std::make_shared<engine::Sprite>();
  maker->rainbowCurst = std::make_shared<engine::Sprite>();
  auto picture = [&](std::size_t child) {
    return Find("pizzaObj")->GetChild(child)->GetComponent<engine::Image>()->sprite;
  };
  Add(Ingredient::Water);
  EXPECT_EQ(PizzaSceneManager::curDough(), DoughType::Default);
  EXPECT_NE(picture(1), maker->rainbowDough);
  Add(Ingredient::Candy);
  EXPECT_EQ(PizzaSceneManager::curDough(), DoughType::RainBow);
  EXPECT_EQ(picture(1), maker->rainbowDough);
  EXPECT_EQ(picture(2), maker->rainbowCurst);
  EXPECT_TRUE(Logged("무지개 도우"));
}

TEST_F(MixStepTest, AFullBowlTakesNoMoreIngredientsYetTheHintStillHides) {
  Add(Ingredient::Water);
  Add(Ingredient::Flour);
  GrabWhisk();
  for (int pass = 0; pass < 40; ++pass) PassThrough(0);
  LetGo();
  ASSERT_TRUE(Find("checkBtn")->activeSelf());

  // The first ingredient already hid this hint, so it is shown again by hand; otherwise its being
  // hidden after the tap would prove nothing.
  InMix("tutoObj")->SetActive(true);
  const std::size_t framework = Particles("framework");
  const std::size_t heard = game().audio().started().size();
  // Candy would show at once if it were taken, as it changes the dough. The button also stays
  // interactable, so the refused tap has not marked it as used.
  Add(Ingredient::Candy);
  EXPECT_FALSE(InMix("tutoObj")->activeSelf());
  EXPECT_FALSE(InMix("bowlObj")->GetChild(5)->activeSelf());
  EXPECT_TRUE(InMix("candyBtn")->GetComponent<engine::Button>()->interactable());
  EXPECT_EQ(PizzaSceneManager::curDough(), DoughType::Default);
  EXPECT_EQ(Particles("framework"), framework);
  EXPECT_EQ(game().audio().started().size(), heard);
  EXPECT_EQ(mix().activateToolCnt, 2);
}

TEST_F(MixStepTest, HintsShowOnTheFirstRunOnly) {
  auto playToTheEnd = [&] {
    Add(Ingredient::Water);
    Add(Ingredient::Flour);
    // Read before the whisk is grabbed, while the hint that came with the second ingredient has
    // not yet been affected by any stirring.
    const bool stirHint = InMix("tutoObjRotate")->activeSelf();
    GrabWhisk();
    for (int pass = 0; pass < 40; ++pass) PassThrough(0);
    LetGo();
    return stirHint;
  };
  EXPECT_TRUE(InMix("tutoObj")->activeSelf());
  EXPECT_TRUE(playToTheEnd());
  EXPECT_TRUE(NextHint()->activeSelf());
  // A generation other than 0 means that the circling coroutine was started in this run. The same
  // field, read from the new manager after the restart, is still 0.
  EXPECT_TRUE(mix().tutoRotateCoroutine.id().generation != 0);

  // The second run plays the same steps to the end, and the check button still appears: only the
  // hints depend on its being the first run, and that is remembered across the restart.
  Restart();
  OpenKitchen();
  EXPECT_FALSE(InMix("tutoObj")->activeSelf());
  EXPECT_FALSE(playToTheEnd());
  EXPECT_TRUE(Find("checkBtn")->activeSelf());
  EXPECT_FALSE(NextHint()->activeSelf());
  EXPECT_EQ(mix().tutoRotateCoroutine.id().generation, 0u);  // the circling never started
}

}  // namespace
