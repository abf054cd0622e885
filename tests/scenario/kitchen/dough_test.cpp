// The dough-shaping step, reached by mixing for real and pressing the check button, then
// played by dragging the rolling pin over the dough.
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "game/kitchen/dough_manager.hpp"
#include "game/kitchen/dough_shapes.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

class DoughStepTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
    Step();
  }

  GameObject* InMix(const std::string& name) { return Find(name, "Mix"); }
  GameObject* InDough(const std::string& name) { return Find(name, "Dough"); }
  Vec2 CentreOf(GameObject* o) { return engine::ScreenRectOf(*o)->Center(); }
  dough& shapes() { return *InDough("dough")->GetComponent<dough>(); }
  GameObject* Shape(int i) { return InDough("dough")->GetChild(static_cast<std::size_t>(i)); }
  float Gauge() { return InDough("slider")->GetComponent<engine::Slider>()->value(); }
  std::size_t Heard(const std::shared_ptr<engine::AudioClip>& clip) {
    std::size_t n = 0;
    for (const auto& started : game().audio().started()) n += started.clip == clip->path ? 1 : 0;
    return n;
  }

  // Mixes the dough as a child does (with candy for a rainbow dough) and moves on.
  void MixAndMoveOn(bool candy = false) {
    TapObject("waterBtn", "Mix");
    TapObject(candy ? "candyBtn" : "flourBtn", "Mix");
    game().Press(CentreOf(InMix("tool")));
    Step();
    const Vec2 bowl = CentreOf(InMix("bowlObj"));
    const Vec2 zone = CentreOf(InMix("MixTrigger0"));
    for (int pass = 0; pass < 40; ++pass) {
      for (Vec2 p : {zone, bowl}) {
        game().Move(p);
        Step(2);
      }
    }
    game().Release(bowl);
    Step();
    TapObject("checkBtn");
    ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Dough);
  }

  Vec2 PinRest() { return pinRest_; }
  void GrabPin() {
    pinRest_ = CentreOf(InDough("Stick"));
    game().Press(pinRest_);
    Step();
  }
  // The pin crosses the middle of the dough once and goes back up; the physics sees it
  // there one frame after it moved.
  void Roll() {
    game().Move(CentreOf(InDough("dough")));
    Step();
    game().Move(pinRest_);
    Step(2);
  }
  void RollAndSettle() {
    Roll();
    Step(6);  // a growing shape has reached its size
  }

 private:
  Vec2 pinRest_{};
};

TEST_F(DoughStepTest, RollingOutGrowsAndSwapsTheShapesUntilTheCheckButtonShows) {
  Find("checkBtn")->transform().SetLocalScale({1.2f, 1.2f, 1});
  MixAndMoveOn();
  EXPECT_FALSE(Find("checkBtn")->activeSelf());
  EXPECT_EQ(Find("checkBtn")->transform().localScale(), (Vec3{1, 1, 1}));
  DoughManager& manager = *DoughManager::Instance();
  // Until the step has sounds of its own it borrows clips the mixing step played too.
  const std::size_t chimes = Heard(MixManager::Instance()->step1_checkbutton);
  const std::size_t rolls = Heard(manager.step2_roller);
  const std::size_t growths = Heard(manager.step2_doughbigger);

  GrabPin();
  for (int touch = 1; touch <= 36; ++touch) {
    RollAndSettle();
    const int cycles = touch / 3;
    const int shape = cycles / 3;
    ASSERT_EQ(Heard(manager.step2_roller) - rolls, static_cast<std::size_t>(touch));
    ASSERT_EQ(Heard(manager.step2_doughbigger) - growths, static_cast<std::size_t>(cycles));
    ASSERT_EQ(shapes().curActivateDough, shape) << "touch " << touch;
    for (int i = 0; i < 5; ++i) ASSERT_EQ(Shape(i)->activeSelf(), i == shape);
    ASSERT_FLOAT_EQ(Gauge(), 0.25f * static_cast<float>(shape));
    if (shape == 4) break;
    // Two growths of 5 percent each, landing exactly on a uniform scale.
    float t = 1;
    for (int grown = 0; grown < cycles % 3; ++grown) t *= dough::sclaeRate;
    ASSERT_EQ(Shape(shape)->transform().localScale(), (Vec3{t, t, t})) << "touch " << touch;
    ASSERT_FALSE(Find("checkBtn")->activeSelf());
  }
  EXPECT_TRUE(Find("checkBtn")->activeSelf());
  EXPECT_FALSE(InDough("Stick")->activeSelf());
  EXPECT_TRUE(InDough("particleAnim")->GetComponent<engine::Animator>()->WasTriggered("circle"));
  EXPECT_EQ(Heard(MixManager::Instance()->step1_checkbutton), chimes + 1);
  EXPECT_TRUE(Logged("Stickname----"));
  EXPECT_TRUE(Logged("다음 단계로 이동가능"));
  game().Release(PinRest());
  Step();
  TapObject("checkBtn");
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Source);
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(DoughStepTest, ACycleEndingWhileTheShapeGrowsCountsButWaits) {
  MixAndMoveOn();
  // A big, uneven shape takes a while to grow: long enough for three more touches.
  Shape(0)->transform().SetLocalScale({4, 3, 1});
  DoughManager& manager = *DoughManager::Instance();
  const std::size_t growths = Heard(manager.step2_doughbigger);
  GrabPin();
  for (int touch = 0; touch < 6; ++touch) Roll();
  EXPECT_EQ(shapes().doughCnt, 2);
  EXPECT_TRUE(shapes().scaleCoroutine.IsRunning());
  EXPECT_LT(Shape(0)->transform().localScale().x, 4.2f);
  EXPECT_EQ(Heard(manager.step2_doughbigger) - growths, 1u);  // the second cycle started nothing
  Step(20);
  const float t = 4 * dough::sclaeRate;
  EXPECT_EQ(Shape(0)->transform().localScale(), (Vec3{t, t, t}));

  for (int touch = 0; touch < 3; ++touch) RollAndSettle();
  EXPECT_EQ(shapes().curActivateDough, 1);  // the third cycle swapped it without growing
  EXPECT_EQ(shapes().doughCnt, 0);
  EXPECT_EQ(Shape(0)->transform().localScale(), (Vec3{t, t, t}));
  EXPECT_FLOAT_EQ(Gauge(), 0.25f);
}

// Any 2D collider entering the dough's trigger rolls it, not only the pin's; switched off
// and on again inside the trigger it enters again.
TEST_F(DoughStepTest, AnyColliderEnteringTheDoughCountsATouch) {
  MixAndMoveOn();
  DoughManager& manager = *DoughManager::Instance();
  const std::size_t rolls = Heard(manager.step2_roller);
  GameObject* spoon = GameObject::Create("spoon", InDough("dough"));
  spoon->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {60, 60});
  spoon->AddComponent<engine::BoxCollider2D>()->size = {60, 60};
  Step(2);
  EXPECT_EQ(Heard(manager.step2_roller) - rolls, 1u);
  spoon->SetActive(false);
  Step();
  spoon->SetActive(true);
  Step(2);
  EXPECT_EQ(Heard(manager.step2_roller) - rolls, 2u);
  EXPECT_EQ(shapes().curDouchCnt, 3);  // counted from 1
}

TEST_F(DoughStepTest, ThePinStaysCentredAndWithinReach) {
  MixAndMoveOn();
  GrabPin();
  GameObject* pin = InDough("Stick");
  const struct {
    Vec2 finger;  // top-left screen pixels
    float localY;
  } kDrags[] = {{{200, 300}, 60}, {{1400, 0}, 300}, {{700, 720}, -300}, {{780, 500}, -140}};
  for (const auto& drag : kDrags) {
    game().Move(drag.finger);
    Step();
    EXPECT_EQ(pin->transform().position().x, static_cast<float>(engine::Screen::width() / 2));
    EXPECT_FLOAT_EQ(pin->transform().localPosition().y, drag.localY);
    EXPECT_EQ(pin->transform().localPosition().x, 0);
  }
}

TEST_F(DoughStepTest, RainbowDoughColoursEveryShape) {
  dough& rainbow = *InDough("dough")->GetComponent<dough>();
  for (auto& picture : rainbow.rainBowDoghs) picture = std::make_shared<engine::Sprite>();
  MixAndMoveOn(/*candy=*/true);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(Shape(i)->GetComponent<engine::Image>()->sprite,
              rainbow.rainBowDoghs[static_cast<std::size_t>(i)])
        << "shape " << i;
}

TEST_F(DoughStepTest, PlainDoughKeepsItsPictures) {
  dough& plain = *InDough("dough")->GetComponent<dough>();
  for (auto& picture : plain.rainBowDoghs) picture = std::make_shared<engine::Sprite>();
  MixAndMoveOn();
  for (int i = 0; i < 5; ++i)
    EXPECT_NE(Shape(i)->GetComponent<engine::Image>()->sprite,
              plain.rainBowDoghs[static_cast<std::size_t>(i)]);
}

}  // namespace
