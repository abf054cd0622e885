// The toppings step, driven by taps on the real kitchen: picking toppings on both pages,
// placing pieces on the pizza, undo and redo, and the jellybean colours across pizzas.
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/core/random.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/kitchen/pizza_maker.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/source_manager.hpp"
#include "game/kitchen/topping_catalog.hpp"
#include "game/kitchen/topping_jelly_color_controller.hpp"
#include "game/kitchen/topping_manager.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;

class KitchenTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // The colour cycle belongs to the whole run; each test plays a freshly started game.
    JellyColorController::randIdx() = 0;
    engine::Random::Seed(4);
  }

  void StartPizza() {
    LoadScene("PizzaScene");
    Step();
    WalkToToppings();
  }

  // Mixing and rolling keep the check button hidden until the child finishes them; the
  // walk skips them the way the check button would, and shows the button as the rolled
  // dough does. The sauce step is left by the check button, without painting.
  void WalkToToppings() {
    PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
    ASSERT_NE(kitchen, nullptr);
    kitchen->DoNextStep();
    Step();
    kitchen->DoNextStep();
    Step();
    kitchen->checkBtn->SetActive(true);
    ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Source);
    TapPizza({0, 0});  // painting is not placing
    TapObject("checkBtn");
    ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Topping);
    ASSERT_EQ(Pieces().size(), 0u);
  }

  GameObject* Pizza() { return Find("pizzaObj"); }
  ToppingManager& Manager() { return *ToppingManager::Instance().get(); }
  PizzaMaker& Maker() { return *Pizza()->GetComponent<PizzaMaker>(); }

  // The screen point (top-left origin) at `offset` reference pixels from the pizza's
  // centre, y up.
  Vec2 PizzaPoint(Vec2 offset) {
    const auto rect = engine::ScreenRectOf(*Pizza());
    const float scale = Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
    const Vec2 centre = rect->Center();
    return {centre.x + offset.x * scale, centre.y - offset.y * scale};
  }
  // A topping's name is spoken after the pause of the selection click.
  void WaitForVoice() { StepSeconds(ToppingManager::Instance()->step3_selectsauce->length + 0.1); }
  void TapPizza(Vec2 offset) { game().Tap(PizzaPoint(offset)); }
  void Tap(const std::string& name) { TapObject(name, "Topping"); }

  // Placed pieces (children of the pizza named after a topping), in placing order.
  std::vector<GameObject*> Pieces() {
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < Pizza()->childCount(); ++i) {
      GameObject* child = Pizza()->GetChild(i);
      for (const ToppingInfo& topping : ToppingCatalog())
        if (child->name() == topping.name) out.push_back(child);
    }
    return out;
  }

  std::vector<std::string> ShownHighlights() {
    std::vector<std::string> out;
    for (const ToppingInfo& topping : ToppingCatalog()) {
      GameObject* select = Find(std::string(topping.name) + "Btn/select", "Topping");
      if (select && select->activeSelf()) out.emplace_back(topping.name);
    }
    return out;
  }
};

class ToppingStepTest : public KitchenTest {
 protected:
  void SetUp() override {
    KitchenTest::SetUp();
    StartPizza();
  }
};

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

TEST_F(ToppingStepTest, StepBeginsOnTheFirstPageWithCheeseAndNoUndo) {
  EXPECT_TRUE(Find("toppingPage0", "Topping")->activeSelf());
  EXPECT_FALSE(Find("toppingPage1", "Topping")->activeSelf());
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"cheese"});
  EXPECT_FALSE(Find("leftBtn", "Topping")->activeSelf());
  EXPECT_TRUE(Find("rightBtn", "Topping")->activeSelf());
  EXPECT_TRUE(Find("glowR", "Topping")->activeSelf());
  EXPECT_FALSE(Find("glowL", "Topping")->activeSelf());
  EXPECT_FALSE(Find("undoBtn", "Topping")->activeSelf());
  EXPECT_FALSE(Find("redoBtn", "Topping")->activeSelf());
  EXPECT_EQ(Maker().selGridInt, 1);
  EXPECT_EQ(Manager().curActivateIdx, 1);
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(ToppingStepTest, EachTapOnThePizzaPlacesOnePieceOfTheChosenToppingUnderTheFinger) {
  TapPizza({-80, 50});  // cheese, chosen from the start
  Tap("pepperoniBtn");
  EXPECT_EQ(Maker().selGridInt, 3);
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"pepperoni"});
  const std::size_t before = ClipCount();
  TapPizza({60, -40});
  TapPizza({0, 120});

  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[0]->name(), "cheese");
  EXPECT_EQ(pieces[1]->name(), "pepperoni");
  EXPECT_EQ(pieces[2]->name(), "pepperoni");
  const Vec2 finger = engine::FromTopLeft(PizzaPoint({60, -40}));
  const engine::Vec3 at = pieces[1]->transform().position();
  EXPECT_NEAR(at.x, finger.x, 0.01f);
  EXPECT_NEAR(at.y, finger.y, 0.01f);
  for (GameObject* piece : pieces) {
    EXPECT_TRUE(piece->activeSelf());
    const float turn = piece->transform().localEulerAngles().z;
    EXPECT_GE(turn, -0.01f);
    EXPECT_LT(turn, 359.5f);
    EXPECT_NEAR(turn, std::round(turn), 0.01f) << "turned by a whole number of degrees";
    EXPECT_EQ(piece->transform().localScale(), (engine::Vec3{1, 1, 1}));
  }
  const std::string plop = Manager().step4_topping4->path;  // pepperoni's placing sound
  EXPECT_EQ(ClipsSince(before), (std::vector<std::string>{plop, plop}));
  EXPECT_TRUE(Logged("DO Topping1"));
  EXPECT_TRUE(Logged("DO Topping3"));
  EXPECT_TRUE(Find("undoBtn", "Topping")->activeSelf());
  EXPECT_TRUE(Find("redoBtn", "Topping")->activeSelf());
  EXPECT_TRUE(ProblemsLogged().empty());

  TapObject("checkBtn");  // on to the oven: the pieces go with the pizza
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Oven);
  TapPizza({30, 30});
  EXPECT_EQ(Pieces().size(), 3u);
}

TEST_F(ToppingStepTest, TapsBesideThePizzaPlaceNothing) {
  TapPizza({190, 190});  // inside the pizza's square, beyond its round edge
  TapPizza({-450, 0});   // the kitchen wall
  EXPECT_TRUE(Pieces().empty());
  EXPECT_FALSE(Logged("DO Topping1"));
  EXPECT_FALSE(Find("undoBtn", "Topping")->activeSelf());
}

TEST_F(ToppingStepTest, CheckButtonMovesOnWithoutAnyTopping) {
  TapObject("checkBtn");
  EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Oven);
  EXPECT_TRUE(Pieces().empty());
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(ToppingStepTest, PageArrowsSelectThePagesFirstToppingAndSpeakIt) {
  const std::string click = SourceManager::Instance()->step3_selectsauce->path;
  const double pause = Manager().step3_selectsauce->length;
  std::size_t before = ClipCount();
  Tap("rightBtn");
  EXPECT_FALSE(Find("toppingPage0", "Topping")->activeSelf());
  EXPECT_TRUE(Find("toppingPage1", "Topping")->activeSelf());
  EXPECT_TRUE(Find("leftBtn", "Topping")->activeSelf());
  EXPECT_FALSE(Find("rightBtn", "Topping")->activeSelf());
  EXPECT_TRUE(Find("glowL", "Topping")->activeSelf());
  EXPECT_FALSE(Find("glowR", "Topping")->activeSelf());
  EXPECT_EQ(Maker().selGridInt, 7);
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"olive"});
  WaitForVoice();
  const auto& started = game().audio().started();
  ASSERT_EQ(started.size(), before + 2);
  EXPECT_EQ(started[before].clip, click);
  EXPECT_TRUE(EndsWith(started[before + 1].clip, "/step4_olive_voice")) << started[before + 1].clip;
  // The voice waits for the click to end.
  EXPECT_GE(started[before + 1].time - started[before].time, pause - 1e-6);

  Tap("shrimpBtn");
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"shrimp"});
  TapPizza({0, 0});
  ASSERT_EQ(Pieces().size(), 1u);
  EXPECT_EQ(Pieces()[0]->name(), "shrimp");
  WaitForVoice();  // past the shrimp's voice

  before = ClipCount();
  Tap("leftBtn");
  EXPECT_TRUE(Find("toppingPage0", "Topping")->activeSelf());
  EXPECT_FALSE(Find("toppingPage1", "Topping")->activeSelf());
  EXPECT_FALSE(Find("leftBtn", "Topping")->activeSelf());
  EXPECT_TRUE(Find("glowR", "Topping")->activeSelf());
  EXPECT_EQ(Maker().selGridInt, 1);
  EXPECT_EQ(Manager().choiceIdxForAds, 1);
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"cheese"});
  WaitForVoice();
  const auto heard = ClipsSince(before);
  ASSERT_EQ(heard.size(), 2u) << testing::PrintToString(heard);
  EXPECT_TRUE(EndsWith(heard[1], "/step4_cheese_voice")) << heard[1];
  EXPECT_TRUE(ProblemsLogged().empty());
}

TEST_F(ToppingStepTest, VoicesComeInTheContentLanguage) {
  Lumora::Util::LumoLanguageManager::SetContentsLanguage(engine::SystemLanguage::Korean);
  StartPizza();  // the voices are loaded when the step begins
  const std::size_t before = ClipCount();
  Tap("eggBtn");
  WaitForVoice();
  const auto heard = ClipsSince(before);
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1], "Sounds/game/step4/res-ko/step4_egg_voice");
}

TEST_F(KitchenTest, PaintingOnThePizzaReachesTheSauceStep) {
  LoadScene("PizzaScene");
  Step();
  PizzaSceneManager::Instance()->DoNextStep();
  PizzaSceneManager::Instance()->DoNextStep();
  Step();
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Source);
  SourceManager& sauce = *SourceManager::Instance().get();
  game().Press(PizzaPoint({-450, 0}));  // a finger on the wall paints nothing
  Step();
  game().Release(PizzaPoint({-450, 0}));
  Step();
  EXPECT_FALSE(sauce.saurceChoiceFlag);
  game().Press(PizzaPoint({40, 40}));
  Step(3);
  EXPECT_TRUE(sauce.saurceChoiceFlag);
  EXPECT_TRUE(Find("undoBtn", "Source")->activeSelf());
  game().Release(PizzaPoint({40, 40}));
  Step();
  EXPECT_TRUE(Pieces().empty());
}

TEST_F(ToppingStepTest, ToppingChoiceEventNamesTheTopping) {
  using Lumora::Util::LumoAnalyticsManager;
  const std::pair<int, const char*> cases[] = {{1, "topping_cheese"},  {5, "topping_marshmello"},
                                               {9, "topping_shirimp"}, {12, "topping_jellybeen"},
                                               {0, "topping_"},        {13, "topping_"}};
  // Events are collected only once the analytics client's start-up check is done.
  ASSERT_TRUE(LumoAnalyticsManager::WaitUntilStarted(std::chrono::seconds(10)));
  for (const auto& [idx, expected] : cases) {
    LumoAnalyticsManager::ClearRecordedEvents();
    Manager().ToppingLogSend(idx);
    const auto& events = LumoAnalyticsManager::RecordedEvents();
    ASSERT_EQ(events.size(), 1u) << idx;
    EXPECT_EQ(events[0].key, "topping_select");
    const auto* value = events[0].Find("Topping");
    ASSERT_NE(value, nullptr) << idx;
    EXPECT_EQ(value->text(), expected) << idx;
  }
}

// A script of taps: P places a piece (at its own spot), U presses undo, R presses redo.
struct UndoCase {
  const char* name;
  const char* taps;
  std::vector<int> shown;  // placed pieces left visible, by placing order from 0
  bool nothingToUndo;      // "pushTopping Objs Count 0" was logged
  bool nothingToRedo;      // "undoTopping Obj Count 0" was logged
};

void PrintTo(const UndoCase& c, std::ostream* os) { *os << c.name << " (" << c.taps << ")"; }

class ToppingUndoTest : public ToppingStepTest, public testing::WithParamInterface<UndoCase> {};

TEST_P(ToppingUndoTest, UndoHidesTheNewestPieceAndRedoBringsItBack) {
  const UndoCase& c = GetParam();
  const Vec2 spots[] = {{-100, 0}, {100, 0}, {0, 100}, {0, -100}, {60, 60}};
  std::size_t placed = 0;
  std::size_t onPizza = 0, takenBack = 0;  // what undo and redo have left to do
  for (const char* t = c.taps; *t; ++t) {
    if (*t == 'P') {
      TapPizza(spots[placed++]);
      ++onPizza;
      takenBack = 0;
      continue;
    }
    ASSERT_TRUE(Find("undoBtn", "Topping")->activeSelf());
    const bool undo = *t == 'U';
    std::size_t& from = undo ? onPizza : takenBack;
    std::size_t& to = undo ? takenBack : onPizza;
    // Its own sound when a piece went or came back; the soft "done" when nothing could.
    const char* answer = from == 0 ? "Sounds/common/already_done"
                         : undo    ? "Sounds/common/undo"
                                   : "Sounds/common/redo";
    if (from > 0) {
      --from;
      ++to;
    }
    const std::size_t before = ClipCount();
    Tap(undo ? "undoBtn" : "redoBtn");
    EXPECT_EQ(ClipsSince(before), std::vector<std::string>{answer})
        << "after " << std::string(c.taps, t + 1);
  }
  const auto pieces = Pieces();
  ASSERT_EQ(pieces.size(), placed) << "undone pieces stay on the pizza, hidden";
  std::vector<int> shown;
  for (std::size_t i = 0; i < pieces.size(); ++i)
    if (pieces[i]->activeSelf()) shown.push_back(static_cast<int>(i));
  EXPECT_EQ(shown, c.shown);
  EXPECT_EQ(Logged("pushTopping Objs Count 0"), c.nothingToUndo);
  EXPECT_EQ(Logged("undoTopping Obj Count 0"), c.nothingToRedo);
  EXPECT_EQ(Manager().pushToppingObjs.size(), c.shown.size());
  EXPECT_TRUE(ProblemsLogged().empty());
}

std::string UndoCaseName(const testing::TestParamInfo<UndoCase>& tested) {
  return tested.param.name;
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ToppingUndoTest,
    testing::Values(UndoCase{"UndoWithNothingLeft", "PUU", {}, true, false},
                    UndoCase{"RedoWithNothingUndone", "PPR", {0, 1}, false, true},
                    UndoCase{"ThreePlacedTwoUndoneOneRedone", "PPPUUR", {0, 1}, false, false},
                    UndoCase{"NewPieceClearsRedo", "PPPUUPR", {0, 3}, false, true},
                    UndoCase{"UndoAll", "PPPUUUU", {}, true, false},
                    UndoCase{"RedoAllInOrder", "PPPUUURR", {0, 1}, false, false}),
    UndoCaseName);

TEST_F(ToppingStepTest, JellybeanColoursCycleAndGoOnWithTheNextPizza) {
  const char* const codes[] = {"f2202b", "ffc217", "4cc420", "c330e2"};
  auto colourOf = [&](int k) {
    const auto rgb = std::stoul(codes[k], nullptr, 16);
    return engine::Color{static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                         static_cast<float>((rgb >> 8) & 0xff) / 255.0f,
                         static_cast<float>(rgb & 0xff) / 255.0f, 1};
  };
  // The scene's own jelly sounds, one generated clip per colour.
  const std::vector<std::string> jellyClips = {
      "Sounds/game/step4/step4_jelly_red", "Sounds/game/step4/step4_jelly_yellow",
      "Sounds/game/step4/step4_jelly_green", "Sounds/game/step4/step4_jelly_purple"};
  auto placeJellybeans = [&](int count) {
    Tap("rightBtn");
    Tap("jellybeanBtn");
    WaitForVoice();
    std::vector<std::string> sounds;
    for (int i = 0; i < count; ++i) {
      const std::size_t before = ClipCount();
      TapPizza({static_cast<float>(i * 30 - 60), 0});
      for (const auto& clip : ClipsSince(before)) sounds.push_back(clip);
    }
    return sounds;
  };
  auto expectColours = [&](const std::vector<int>& expected) {
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), expected.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const engine::Color c = pieces[i]->GetComponent<engine::Image>()->color;
      const engine::Color want = colourOf(expected[i]);
      EXPECT_NEAR(c.r, want.r, 0.003f) << "jellybean " << i;
      EXPECT_NEAR(c.g, want.g, 0.003f) << "jellybean " << i;
      EXPECT_NEAR(c.b, want.b, 0.003f) << "jellybean " << i;
    }
  };

  auto sounds = placeJellybeans(5);
  expectColours({0, 1, 2, 3, 0});  // red, yellow, green, purple, red
  EXPECT_EQ(sounds, (std::vector<std::string>{jellyClips[0], jellyClips[1], jellyClips[2],
                                              jellyClips[3], jellyClips[0]}));
  // An undone and redone jellybean keeps its colour and does not move the cycle on.
  Tap("undoBtn");
  Tap("redoBtn");
  expectColours({0, 1, 2, 3, 0});

  // Finish this pizza: the oven and the cutting move on by themselves after a while; the
  // test skips ahead to the ending and starts a new pizza from there.
  TapObject("checkBtn");
  PizzaSceneManager::Instance()->DoNextStep();
  PizzaSceneManager::Instance()->DoNextStep();
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::End);
  PizzaSceneManager::Instance()->DoNextStep();
  Step();
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Mix);
  WalkToToppings();

  sounds = placeJellybeans(2);
  expectColours({1, 2});  // the cycle goes on: yellow, green
  EXPECT_EQ(sounds, (std::vector<std::string>{jellyClips[1], jellyClips[2]}));
}

}  // namespace
