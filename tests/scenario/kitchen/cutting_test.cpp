// The pizza coming out of the oven: the baking result on it, the four cuts and the move
// on to the ending, after a real bake played with the oven's buttons.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/oven_manager.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

// Cut lines are recognised by this object name among the children of pizzaCenter.
constexpr const char* kCutLine = "pizza_cut";
constexpr const char* kCutSound = "Sounds/game/step6/step6_pizzacut";
constexpr const char* kStepClick = "Sounds/common/btn_click";  // every move to the next step
constexpr const char* kTrumpet = "Sounds/common/trumpet";
constexpr const char* kSad = "Sounds/common/sad";
constexpr double kFrame = engine::HeadlessGame::kFrameSeconds;

// The values are the codes that CuttingManager::goodBurn() reports, and BakeAndTakeOut compares
// them by a cast, so they must stay in step with it.
enum class Bake { Under = -1, Good = 0, Burnt = 1 };

// Each test starts at the oven, bakes to a chosen result through BakeAndTakeOut, and then measures
// from outAt in game time and outHeard in audio time. Both are meaningful only after that call.
class CuttingTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
    Step();
    // Pictures that tell the baked looks apart, whichever pictures the kitchen has.
    CuttingManager& cutting = Cutting();
    // The pictures are replaced before the walk to the oven, so they are in place well before the
    // baking result is shown.
    cutting.goodBurnSpriteDefaultDough = defaultDough;
    cutting.goodBurnSpriteDefaultCrust = defaultCrust;
    cutting.goodBurnSpriteRainbowDough = rainbowDough;
    cutting.goodBurnSpriteRainbowCrust = rainbowCrust;
    WalkKitchenTo(StepType::Oven);
  }

  CuttingManager& Cutting() { return *Find("go_steps/Reaction")->GetComponent<CuttingManager>(); }
  OvenManager& Oven() { return *Find("go_steps/Oven")->GetComponent<OvenManager>(); }
  engine::GameObject& Pizza() { return *Find("pizzaObj"); }
  engine::GameObject& Centre() { return *Find("pizzaCenter", "pizzaObj"); }

  // Checks before each frame, so a condition that already holds costs no step. The check after the
  // loop catches one that came true in the very last frame.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Step();
    }
    return done();
  }

  // Bakes with the oven's down button, then waits for the pizza to come out; the cutting
  // step has begun when this returns, before its first frame.
  void BakeAndTakeOut(Bake bake) {
    // The bake is timed from the moment the oven reports it has begun. A failed ASSERT in this
    // helper leaves only the helper; the calling test carries on.
    ASSERT_TRUE(StepUntil([&] { return Oven().isBurn; }, 3));
    const double bakeStart = engine::Time::time();
    // The marker would end at 0.82 (burnt); each cooling takes 0.5 off.
    const int coolings = bake == Bake::Burnt ? 0 : bake == Bake::Good ? 2 : 4;
    // Two coolings bring the marker from 0.82 to -0.18, which counts as good; four bring it to
    // -1.18, which is under-baked.
    for (int i = 0; i < coolings; ++i) {
      // The presses fall at 7.0, 7.5, 8.0 and 8.5 seconds after the bake began. Subtracting the
      // time already passed keeps the frames used by each tap from adding up.
      StepSeconds(7.0 + 0.5 * i - (engine::Time::time() - bakeStart));
      TapObject("downBtn", "go_steps/Oven");
    }
    ASSERT_TRUE(StepUntil([] { return PizzaSceneManager::curStep() == StepType::Reaction; }, 14));
    ASSERT_EQ(CuttingManager::goodBurn(), static_cast<int>(bake));
    // The cut and ending times below take off the same one frame, so it cancels out when outAt is
    // subtracted from them.
    outAt = engine::Time::time() - kFrame;
    outHeard = game().audio().now();  // after the oven's move-on click
  }

  // Lines come in child order, which the tests rely on as the order of cutting: back() is the
  // newest.
  std::vector<engine::GameObject*> CutLines() {
    std::vector<engine::GameObject*> lines;
    for (const auto& child : Centre().children())
      if (child->name() == kCutLine) lines.push_back(child.get());
    return lines;
  }
  // Counts starts at or after the given audio time, so sounds from the mixing or baking steps can
  // be left out.
  std::size_t Heard(const std::string& clip, double since) {
    std::size_t n = 0;
    for (const auto& s : game().audio().started())
      if (s.clip == clip && s.time >= since) ++n;
    return n;
  }
  // Children 1 and 2 of the pizza are the dough and the crust, whose pictures change with the
  // bake.
  engine::Image& PictureOf(std::size_t child) {
    return *Pizza().GetChild(child)->GetComponent<engine::Image>();
  }

  // Empty sprites are enough here: the tests compare the pointers, and four separate objects can't
  // be mistaken for one another.
  std::shared_ptr<engine::Sprite> defaultDough = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> defaultCrust = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> rainbowDough = std::make_shared<engine::Sprite>();
  std::shared_ptr<engine::Sprite> rainbowCrust = std::make_shared<engine::Sprite>();
  double outAt = 0;     // game time at which the pizza came out
  double outHeard = 0;  // the same on the audio clock
};

TEST_F(CuttingTest, FourCutsOneSecondApartThenTheEnding) {
  BakeAndTakeOut(Bake::Good);
  engine::Transform& pizza = Pizza().transform();
  // BakeAndTakeOut returns before the first frame of the cutting step, so this placing must
  // already be done when the step is entered.
  EXPECT_EQ(pizza.localPosition(), (engine::Vec3{247, -46, -15}));
  EXPECT_FLOAT_EQ(pizza.localScale().x, 0.9f);
  EXPECT_NEAR(pizza.localEulerAngles().z, 35, 0.01f);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(PictureOf(i).color.a, 1) << "child " << i;
  EXPECT_TRUE(Find("checkBtn")->activeSelf());

  Step();
  EXPECT_EQ(Pizza().GetChild(Pizza().childCount() - 1), &Centre());  // cuts over the toppings
  engine::GameObject* sparkle = Find("particleAnim", "go_steps/Reaction");
  EXPECT_TRUE(sparkle->activeSelf());
  EXPECT_EQ(sparkle->transform().localPosition(), (engine::Vec3{-47, 120, 0}));

  std::vector<double> cutAt;
  double endAt = 0;
  // The ending is due at 9 seconds; the limit of 11 stops the loop if it never comes, and endAt
  // then stays 0 and fails below.
  while (engine::Time::time() - outAt < 11) {
    // Comparing the count around a single frame dates each cut to the frame in which its line
    // appeared.
    const std::size_t before = CutLines().size();
    Step();
    if (CutLines().size() > before) {
      cutAt.push_back(engine::Time::time() - kFrame - outAt);
      engine::GameObject* line = CutLines().back();
      EXPECT_TRUE(line->GetChild(0)->activeSelf()) << "the cutter rolls while the cut is made";
      // A line is tinted while it is being cut and turns white when finished, which is checked
      // after the loop.
      EXPECT_NE(line->GetComponent<engine::Image>()->color, engine::Color::White());
    }
    if (PizzaSceneManager::curStep() == StepType::End) {
      endAt = engine::Time::time() - kFrame - outAt;
      break;
    }
  }
  ASSERT_EQ(cutAt.size(), 4u);
  // Cuts are due at 4, 5, 6 and 7 seconds, with two and a half frames of slack for rounding to
  // whole frames.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(cutAt[i], 4.0 + i, 2.5 * kFrame) << "cut " << i;
  EXPECT_NEAR(endAt, 9, 2.5 * kFrame);
  EXPECT_EQ(Heard(kCutSound, outHeard), 4u);
  EXPECT_EQ(Heard(kStepClick, outHeard), 1u);  // the move on

  // Euler angles are read back between 0 and 360, so a turn of -45 degrees shows as 315.
  const float angles[] = {0, 315, 270, 225};  // 0, -45, -90 and -135 degrees
  const auto lines = CutLines();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_NEAR(lines[i]->transform().localEulerAngles().z, angles[i], 0.01f) << "cut " << i;
    EXPECT_EQ(lines[i]->transform().localPosition(), (engine::Vec3{0, 2, 0}));
    EXPECT_EQ(lines[i]->GetComponent<engine::Image>()->color, engine::Color::White());
    EXPECT_FALSE(lines[i]->GetChild(0)->activeSelf());
  }
}

TEST_F(CuttingTest, CheckPressedEarlyEndsTheCuttingAndEntersTheEndingOnce) {
  EndingCanvas::endingIdx() = 0;  // tomato, as the sauce step leaves it
  BakeAndTakeOut(Bake::Good);
  // Two seconds is well before the first cut at 4, so the check button interrupts a cutting that
  // has not yet drawn a line.
  StepSeconds(2);
  const auto loads = engine::SceneManager::loadCount();
  TapObject("checkBtn");
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::End);
  // A finger kept on the screen holds the ending's countdown, so only a move from the
  // cutting could leave the ending now.
  game().Press({780, 200});
  // This runs to about 11 seconds after the pizza came out, past all four cuts and the move at 9,
  // so a cutting sequence still alive would show itself.
  StepSeconds(9);
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::End);
  EXPECT_EQ(engine::SceneManager::loadCount(), loads);
  EXPECT_TRUE(CutLines().empty());
  EXPECT_EQ(Heard(kCutSound, outHeard), 0u);
  EXPECT_EQ(Heard(kStepClick, outHeard), 1u);  // the check button only
  // A second entry into the ending would not go unnoticed: exactly one reaction may stand here.
  EXPECT_EQ(Find("reactionPlace", "go_steps/End")->childCount(), 1u);
  game().Release({780, 200});
  Step();
}

// One row gives the bake, the dough and the ending chosen by the sauce, then what must follow. A
// good bake keeps the sauce's ending; under-baked always becomes 6 and burnt 7.
struct ResultCase {
  const char* name;
  Bake bake;
  DoughType dough;
  int sauceEnding;  // as the sauce step left it
  int ending;
  const char* logLine;
  const char* heard;
  bool bakedDough;
  bool burntMarks;
  bool toppingBaked;
};
// GoogleTest finds this by its name and signature and prints the row's name in messages instead of
// its raw bytes.
void PrintTo(const ResultCase& c, std::ostream* os) { *os << c.name; }

// Burnt rows keep the raw dough and crust pictures but gain burnt marks and baked toppings;
// under-baked rows change none of them.
const ResultCase kResultCases[] = {
    {"WellBakedKeepsTheLemonEnding", Bake::Good, DoughType::Default, 3, 3, "도우 잘 익었어",
     kTrumpet, true, false, true},
    {"WellBakedRainbowDough", Bake::Good, DoughType::RainBow, 0, 0, "도우 잘 익었어", kTrumpet,
     true, false, true},
    {"WellBakedWithoutSauce", Bake::Good, DoughType::Default, 8, 8, "도우 잘 익었어", kTrumpet,
     true, false, true},
    {"BurntEndsBurnt", Bake::Burnt, DoughType::Default, 3, 7, "도우 탔어", kSad, false, true, true},
    {"BurntRainbowEndsBurnt", Bake::Burnt, DoughType::RainBow, 5, 7, "도우 탔어", kSad, false, true,
     true},
    {"UnderBakedStaysRaw", Bake::Under, DoughType::Default, 1, 6, "도우 덜 익었어", kSad, false,
     false, false},
    {"UnderBakedWithoutSauce", Bake::Under, DoughType::RainBow, 8, 6, "도우 덜 익었어", kSad, false,
     false, false},
};

// The base fixture is already a test class, so only the parameter interface is added, not
// TestWithParam, which would bring in a second testing::Test base.
class CuttingResultTest : public CuttingTest, public testing::WithParamInterface<ResultCase> {};

TEST_P(CuttingResultTest, BakingResultShowsOnThePizzaAndDecidesTheEnding) {
  const ResultCase& c = GetParam();
  // These are shared static values, so each row sets both, and does so before the bake whose
  // result depends on them.
  EndingCanvas::endingIdx() = c.sauceEnding;
  PizzaSceneManager::curDough() = c.dough;
  // A topping as the toppings step places it, and one that was taken off again.
  auto raw = std::make_shared<engine::Sprite>();
  auto baked = std::make_shared<engine::Sprite>();
  // Either topping is listed in the maker's pieces; only its active state differs. The inactive
  // one shows that being in the list is not enough to be baked.
  auto place = [&](const char* name, bool onPizza) {
    engine::GameObject* topping = engine::GameObject::Create(name, &Pizza());
    topping->AddComponent<engine::Image>()->sprite = raw;
    auto* bakeable = topping->AddComponent<CookChangeObj>();
    bakeable->cookSprite = baked;
    Pizza().GetComponent<PizzaMaker>()->pieces.emplace_back(bakeable);
    topping->SetActive(onPizza);
    return topping;
  };
  engine::GameObject* onPizza = place("olive", true);
  engine::GameObject* takenOff = place("egg", false);
  // Kept from before the bake, so that rows without baked dough can prove the pictures were left
  // alone.
  const auto doughBefore = PictureOf(1).sprite;
  const auto crustBefore = PictureOf(2).sprite;

  BakeAndTakeOut(c.bake);
  // The helper stops before the cutting step's first frame; after this one the ending, the log,
  // the sound and the pictures must all be settled.
  Step();
  EXPECT_EQ(EndingCanvas::endingIdx(), c.ending);
  EXPECT_TRUE(Logged(c.logLine));
  EXPECT_EQ(Heard(c.heard, outHeard), 1u);

  const bool rainbow = c.dough == DoughType::RainBow;
  EXPECT_EQ(PictureOf(1).sprite,
            c.bakedDough ? (rainbow ? rainbowDough : defaultDough) : doughBefore);
  EXPECT_EQ(PictureOf(2).sprite,
            c.bakedDough ? (rainbow ? rainbowCrust : defaultCrust) : crustBefore);
  EXPECT_EQ(onPizza->GetComponent<engine::Image>()->sprite, c.toppingBaked ? baked : raw);
  EXPECT_EQ(takenOff->GetComponent<engine::Image>()->sprite, raw);

  engine::GameObject* marks = Pizza().FindChild("pizza_burnt_marks");
  // The marks must exist exactly when the row expects them, and the test stops on a mismatch
  // before their placing is checked.
  ASSERT_EQ(marks != nullptr, c.burntMarks);
  if (marks) {
    // The parent sits off centre and its child makes up for it. Converting the child's position
    // into the pizza's own space removes the pizza's turn and scale, so the centre must come out
    // near 0, 0.
    EXPECT_EQ(marks->transform().localPosition(), (engine::Vec3{-277, 161, 0}));
    EXPECT_EQ(marks->transform().localScale(), engine::Vec3::One());
    // The marks' picture covers the pizza.
    const engine::Vec3 centre =
        Pizza().transform().InverseTransformPoint(marks->GetChild(0)->transform().position());
    EXPECT_NEAR(centre.x, 0, 0.5f);
    EXPECT_NEAR(centre.y, 0, 0.5f);
  }
}

// The row's name becomes the test's suffix, so names must be unique and contain only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Results, CuttingResultTest, testing::ValuesIn(kResultCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
