// The oven, played with the real up and down buttons held and tapped on the kitchen.
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/oven_manager.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/source_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

constexpr const char* kOven = "go_steps/Oven";
constexpr const char* kZoneChime = "Sounds/game/step5/step5_greenzone";
constexpr const char* kBakeDone = "Sounds/game/step5/step5_gameend";

class OvenTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene("PizzaScene");
    Step();
    WalkKitchenTo(StepType::Oven);
  }

  OvenManager& Oven() { return *Find(kOven)->GetComponent<OvenManager>(); }
  float MarkerY() { return Oven().go_temperatureState->transform().localPosition().y; }
  void SetMarkerY(float y) {
    engine::Transform& t = Oven().go_temperatureState->transform();
    t.SetLocalPosition({t.localPosition().x, y, t.localPosition().z});
  }

  // Runs frames until `done` holds; false if it did not within `seconds`.
  bool StepUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds; t += engine::HeadlessGame::kFrameSeconds) {
      if (done()) return true;
      Step();
    }
    return done();
  }
  void WaitForBaking() {
    ASSERT_TRUE(StepUntil([&] { return Oven().isBurn; }, 3));
  }
  void WaitForBakeEnd() {
    ASSERT_TRUE(StepUntil([&] { return Oven().canNextStep; }, 12));
  }

  engine::Vec2 CentreOf(const std::string& button) {
    auto rect = engine::ScreenRectOf(*Find(button, kOven));
    EXPECT_TRUE(rect.has_value());
    return rect ? rect->Center() : engine::Vec2{};
  }
  // A finger on the button for `seconds`; no time at all is a tap.
  void Hold(const std::string& button, double seconds) {
    const engine::Vec2 at = CentreOf(button);
    game().Press(at);
    Step();
    if (seconds > engine::HeadlessGame::kFrameSeconds)
      StepSeconds(seconds - engine::HeadlessGame::kFrameSeconds);
    game().Release(at);
    Step();
  }

  std::size_t Started(const std::string& clip, double since = 0) {
    std::size_t n = 0;
    for (const auto& s : game().audio().started())
      if (s.clip == clip && s.time >= since) ++n;
    return n;
  }
  bool Shown(const char* name) { return Find(name, kOven)->activeSelf(); }
  // The oven's buttons click as the sauce buttons do.
  std::size_t Clicks(double since) {
    return Started(SourceManager::Instance()->step3_selectsauce->path, since);
  }
};

TEST_F(OvenTest, PizzaGoesInAndTheMarkerStartsAtTheBottom) {
  EXPECT_FALSE(Find("checkBtn")->activeSelf());
  Step();
  engine::GameObject* pizza = Find("pizzaObj");
  EXPECT_EQ(pizza->transform().localPosition(), (engine::Vec3{146, -415, -15}));
  EXPECT_FLOAT_EQ(pizza->transform().localScale().x, 0.9f);
  EXPECT_FLOAT_EQ(MarkerY(), OvenManager::minY);
  EXPECT_FALSE(Shown("burnObj"));
  std::vector<float> alphas;
  for (std::size_t i = 0; i < 3; ++i)
    alphas.push_back(pizza->GetChild(i)->GetComponent<engine::Image>()->color.a);
  WaitForBaking();
  EXPECT_EQ(pizza->transform().localScale(), engine::Vec3::Zero());
  // The pictures fade together until the first of them is past clear.
  const float faded = alphas[0] - pizza->GetChild(0)->GetComponent<engine::Image>()->color.a;
  EXPECT_LT(alphas[0] - faded, -0.1f);
  EXPECT_LT(alphas[0] - faded, -0.1f + 3 * engine::HeadlessGame::kFrameSeconds + 0.001f);
  for (std::size_t i = 1; i < 3; ++i)
    EXPECT_NEAR(pizza->GetChild(i)->GetComponent<engine::Image>()->color.a, alphas[i] - faded,
                1e-4f);
  EXPECT_TRUE(Shown("burnObj"));
}

TEST_F(OvenTest, BakesTenSecondsThenMovesOnToCuttingTwoSecondsLater) {
  WaitForBaking();
  const double bakeStart = engine::Time::time();
  const double bakeStartHeard = game().audio().now();
  Step();
  EXPECT_TRUE(Oven().audioSourceFire->isPlaying());
  EXPECT_TRUE(Oven().audioSourceTimer->isPlaying());
  EXPECT_TRUE(Shown("upGlowObj"));  // cold: the up button asks to be pressed
  EXPECT_FALSE(Shown("downGlowObj"));

  StepSeconds(5);
  EXPECT_NEAR(Oven().volume, (MarkerY() - OvenManager::minY) / 4.8f, 0.01f);
  EXPECT_NEAR(Oven().audioSourceFire->volume(), Oven().volume, 0.01f);
  // Half a turn of the clock hand, clockwise.
  EXPECT_NEAR(Oven().timeObj->transform().localEulerAngles().z, 180, 1.5f);

  WaitForBakeEnd();
  EXPECT_NEAR(engine::Time::time() - bakeStart, 10, 0.05);
  EXPECT_EQ(Started(kZoneChime, bakeStartHeard), 1u);  // the zone, passed through
  EXPECT_EQ(Started(kBakeDone, bakeStartHeard), 1u);
  EXPECT_TRUE(Shown("downGlowObj"));
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Oven);

  StepSeconds(2 - 2 * engine::HeadlessGame::kFrameSeconds);
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Oven);
  Step(3);
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Reaction);
  EXPECT_FALSE(Find(kOven)->activeSelf());
  EXPECT_FALSE(Oven().audioSourceFire->isPlaying());
  EXPECT_FALSE(Oven().audioSourceTimer->isPlaying());
  StepSeconds(3);
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Reaction);  // no second move from the oven
}

struct Press {
  double at;  // seconds into the bake
  const char* button;
  double holdSeconds;  // 0: a tap
};

struct HeightCase {
  const char* name;
  std::optional<float> startY;  // the scene's starting height unless set
  std::vector<Press> presses;
  float endY;
  int goodBurn;
  bool greenGlowAtEnd;
};
void PrintTo(const HeightCase& c, std::ostream* os) { *os << c.name; }

// The marker rises 3.5 in the bake; each press moves it by 0.5.
const HeightCase kHeightCases[] = {
    {"LeftAloneBurns", {}, {}, 0.82f, 1, false},
    {"OneCoolingJustWellBaked", {}, {{8.5, "downBtn", 0}}, 0.32f, 0, false},
    {"TwoCoolingsWellBakedInTheZone",
     {},
     {{8.0, "downBtn", 0}, {8.5, "downBtn", 0}},
     -0.18f,
     0,
     true},
    {"HoldingDownOneSecondCoolsThreeSteps", {}, {{8.0, "downBtn", 1.0}}, -0.68f, 0, true},
    {"FourCoolingsUnderBaked",
     {},
     {{7.0, "downBtn", 0}, {7.5, "downBtn", 0}, {8.0, "downBtn", 0}, {8.5, "downBtn", 0}},
     -1.18f,
     -1,
     false},
    {"WarmedUpThenCooledWellBaked",
     {},
     {{0.5, "upBtn", 0}, {1.0, "upBtn", 0}, {6.0, "downBtn", 1.0}, {8.0, "downBtn", 0}},
     -0.18f,
     0,
     true},
    // The starting height is the scene's tuning value; these rows move it so that the bake
    // ends right beside a threshold.
    {"GreenYetUnderBakedBelowTheThreshold", -4.55f, {}, -1.05f, -1, true},
    {"JustAboveTheLowThreshold", -4.35f, {}, -0.85f, 0, true},
    {"JustAboveTheHighThreshold", -3.08f, {}, 0.42f, 1, false},
};

class OvenHeightTest : public OvenTest, public testing::WithParamInterface<HeightCase> {};

TEST_P(OvenHeightTest, MarkerHeightAtTheEndDecidesTheBake) {
  const HeightCase& c = GetParam();
  CuttingManager::goodBurn() = 99;
  if (c.startY) SetMarkerY(*c.startY);
  WaitForBaking();
  const double bakeStart = engine::Time::time();
  for (const Press& p : c.presses) {
    StepSeconds(p.at - (engine::Time::time() - bakeStart));
    Hold(p.button, p.holdSeconds);
  }
  WaitForBakeEnd();
  EXPECT_NEAR(MarkerY(), c.endY, 0.01f);
  EXPECT_EQ(CuttingManager::goodBurn(), c.goodBurn);
  EXPECT_EQ(Shown("glowObj"), c.greenGlowAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Heights, OvenHeightTest, testing::ValuesIn(kHeightCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(OvenTest, PressesAfterTheBakeChangeNothing) {
  WaitForBaking();
  WaitForBakeEnd();
  const float y = MarkerY();
  const int result = CuttingManager::goodBurn();
  const double after = game().audio().now();
  Hold("downBtn", 0.6);
  Hold("upBtn", 0.6);  // both before the move on to the cutting, 2 s after the end
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Oven);
  EXPECT_FLOAT_EQ(MarkerY(), y);
  EXPECT_EQ(CuttingManager::goodBurn(), result);
  EXPECT_EQ(Clicks(after), 0u);
}

TEST_F(OvenTest, HeldButtonsPinTheMarkerNearTheEnds) {
  WaitForBaking();
  Hold("upBtn", 10.5);
  EXPECT_TRUE(Oven().canNextStep);
  EXPECT_GE(MarkerY(), OvenManager::maxY);
  EXPECT_LE(MarkerY(), OvenManager::maxY + 0.5f);
  EXPECT_EQ(CuttingManager::goodBurn(), 1);
  EXPECT_TRUE(Shown("downGlowObj"));
}

TEST_F(OvenTest, HoldingDownTheWholeBakeLeavesItRaw) {
  WaitForBaking();
  Hold("downBtn", 10.5);
  EXPECT_TRUE(Oven().canNextStep);
  EXPECT_LT(MarkerY(), -2.0f);
  EXPECT_GE(MarkerY(), OvenManager::minY - 0.5f);
  EXPECT_EQ(CuttingManager::goodBurn(), -1);
}

TEST_F(OvenTest, OnlyUpWorksWhileThePizzaGoesIn) {
  Step();
  ASSERT_FALSE(Oven().isBurn);
  const double before = game().audio().now();
  TapObject("downBtn", kOven);
  EXPECT_FLOAT_EQ(MarkerY(), OvenManager::minY);
  EXPECT_EQ(Clicks(before), 0u);
  TapObject("upBtn", kOven);
  EXPECT_FLOAT_EQ(MarkerY(), OvenManager::minY + 0.5f);
  EXPECT_EQ(Clicks(before), 1u);
  EXPECT_FALSE(Oven().isBurn);
}

struct ChimeCase {
  const char* name;
  std::optional<float> startY;
  std::vector<Press> presses;
  std::size_t chimes;  // green-zone chimes before the bake ends
};
void PrintTo(const ChimeCase& c, std::ostream* os) { *os << c.name; }

const ChimeCase kChimeCases[] = {
    // In at about 4.4 s, out at about 8.1 s, back in with the cooling at 9 s.
    {"EveryEntryChimes", {}, {{9.0, "downBtn", 0}}, 2},
    {"StayingInsideChimesOnce", {}, {{7.0, "downBtn", 0}}, 1},
    // Inside from the start: no chime until it leaves and comes back at 3 s.
    {"StartingInsideIsSilent", -0.5f, {}, 0},
    {"StartingInsideChimesOnReturn", -0.5f, {{3.0, "downBtn", 0}, {3.0, "downBtn", 0}}, 1},
};

class OvenChimeTest : public OvenTest, public testing::WithParamInterface<ChimeCase> {};

TEST_P(OvenChimeTest, GreenZoneChimesOnEntry) {
  const ChimeCase& c = GetParam();
  if (c.startY) SetMarkerY(*c.startY);
  WaitForBaking();
  const double bakeStart = engine::Time::time();
  const double since = game().audio().now();
  bool glowWhileInsideFromTheStart = false;
  for (const Press& p : c.presses) {
    StepSeconds(p.at - (engine::Time::time() - bakeStart));
    Hold(p.button, p.holdSeconds);
  }
  while (!Oven().canNextStep) {
    if (c.startY && engine::Time::time() - bakeStart < 1.5)
      glowWhileInsideFromTheStart |= Shown("glowObj");
    Step();
  }
  EXPECT_EQ(Started(kZoneChime, since), c.chimes);
  EXPECT_FALSE(glowWhileInsideFromTheStart);
}

INSTANTIATE_TEST_SUITE_P(Chimes, OvenChimeTest, testing::ValuesIn(kChimeCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

namespace {

constexpr const char* kWarning = "Sounds/game/step5/step5_warning";

class OvenCueTest : public OvenTest {
 protected:
  std::string Face() {
    const auto& sprite = Oven().markerFace->sprite;
    return sprite ? sprite->path : "";
  }
};

TEST_F(OvenCueTest, TheMarkersFaceFollowsItsZone) {
  EXPECT_EQ(Face(), "images/kitchen/oven/marker_sleepy");  // starts cold
  WaitForBaking();
  struct Case {
    float y;
    const char* face;
  };
  const Case cases[] = {{-2.0f, "images/kitchen/oven/marker_sleepy"},
                        {-0.5f, "images/kitchen/oven/marker"},
                        {1.2f, "images/kitchen/oven/marker_worried"},
                        {-1.3f, "images/kitchen/oven/marker_sleepy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    SetMarkerY(c.y);
    Step();
    EXPECT_EQ(Face(), c.face);
  }
  // A press shows the new face at once, before the next frame's check.
  SetMarkerY(-1.4f);
  Step();
  Hold("upBtn", 0);
  EXPECT_EQ(Face(), "images/kitchen/oven/marker");
}

TEST_F(OvenCueTest, LeavingTheGreenLateWarnsSoftlyOnce) {
  WaitForBaking();
  const double bakeStart = engine::Time::time();
  // Left alone the marker crosses into the green, then out of its top after about eight
  // seconds: late, so the warning plays, once.
  WaitForBakeEnd();
  EXPECT_EQ(Started(kWarning, bakeStart), 1u);
  EXPECT_EQ(Face(), "images/kitchen/oven/marker_worried");
  EXPECT_EQ(CuttingManager::goodBurn(), 1);
}

TEST_F(OvenCueTest, LeavingTheGreenEarlyIsNotWarned) {
  WaitForBaking();
  const double bakeStart = engine::Time::time();
  SetMarkerY(-0.5f);
  StepSeconds(1);
  SetMarkerY(1.0f);  // out at the top in the second second: time to fix it
  StepSeconds(1);
  SetMarkerY(-0.5f);
  StepSeconds(1);
  SetMarkerY(-2.0f);  // out at the bottom
  StepSeconds(0.5);
  EXPECT_EQ(Started(kWarning, bakeStart), 0u);
  // Back in, then out below in the last three seconds: warned.
  ASSERT_TRUE(StepUntil([&] { return Oven().elapsedTime > 7.5f; }, 8));
  SetMarkerY(-0.5f);
  Step();
  SetMarkerY(-2.0f);
  Step();
  EXPECT_EQ(Started(kWarning, bakeStart), 1u);
  EXPECT_EQ(Face(), "images/kitchen/oven/marker_sleepy");
}

}  // namespace
