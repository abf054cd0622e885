// The sauce step, played with taps on the sauce bowls, drags on the pizza and taps on
// undo and redo.
#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_system.hpp"
#include "engine/paint/html_color.hpp"
#include "engine/paint/paint_surface.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/kitchen/ending_canvas.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/sauce_catalog.hpp"
#include "game/kitchen/source_manager.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Rgba8;
using engine::Vec2;
using Lumora::Util::LumoAnalyticsManager;

constexpr const char* kSauceStep = "go_steps/Source";
constexpr Rgba8 kTomato{0xff, 0x5d, 0x2b, 0xff};
constexpr Rgba8 kJam{0xff, 0x98, 0xc6, 0xff};
constexpr Rgba8 kLemon{0xff, 0xe0, 0x64, 0xff};
// Heard for an undo or a redo with nothing left to do.
constexpr const char* kNothingLeft = "Sounds/common/already_done";

using Pixels = std::vector<Rgba8>;

class SauceTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Events are collected only once the analytics client's start-up check is done.
    ASSERT_TRUE(LumoAnalyticsManager::WaitUntilStarted(std::chrono::seconds(10)));
    LumoAnalyticsManager::ClearRecordedEvents();
    StartSauceStep();
  }

  // Mixing and rolling keep the check button hidden until the child finishes them; the
  // walk moves them on as their finish would and shows the button as the rolled dough
  // does.
  void StartSauceStep() {
    LoadScene("PizzaScene");
    Step();
    PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
    ASSERT_NE(kitchen, nullptr);
    kitchen->DoNextStep();
    Step();
    kitchen->DoNextStep();
    Step();
    kitchen->checkBtn->SetActive(true);
    ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Source);
  }

  SourceManager& Sauce() { return *Find(kSauceStep)->GetComponent<SourceManager>(); }
  engine::PaintSurface& Surface() {
    return *Find("pizzaObj")->GetComponent<engine::PaintSurface>();
  }
  Pixels Canvas() {
    auto p = Surface().canvas().pixels();
    return {p.begin(), p.end()};
  }
  // The canvas pixel under a point `offset` reference pixels from the pizza's centre.
  Rgba8 CanvasAt(Vec2 offset) {
    const auto& c = Surface().canvas();
    return c.at(static_cast<int>(256 + offset.x * 512 / 420),
                static_cast<int>(256 - offset.y * 512 / 420));
  }

  // The screen point (top-left origin) at `offset` reference pixels from the pizza's
  // centre, y up.
  Vec2 PizzaPoint(Vec2 offset) {
    const auto rect = engine::ScreenRectOf(*Find("pizzaObj"));
    const float scale = Find("Canvas")->GetComponent<engine::Canvas>()->scaleFactor();
    const Vec2 centre = rect->Center();
    return {centre.x + offset.x * scale, centre.y - offset.y * scale};
  }
  // A finger drawn across the pizza from `from` to `to`, one frame per move.
  void Paint(Vec2 from, Vec2 to, int moves = 6) {
    game().Press(PizzaPoint(from));
    Step();
    for (int k = 1; k <= moves; ++k) {
      const float t = static_cast<float>(k) / static_cast<float>(moves);
      game().Move(PizzaPoint(from + (to - from) * t));
      Step();
    }
    game().Release(PizzaPoint(to));
    Step();
  }
  void Tap(const std::string& name) { TapObject(name, kSauceStep); }
  // A key pressed for one frame and released, as a keyboard gives it.
  void PressKey(engine::Key key) {
    game().KeyDown(key);
    Step();
    game().KeyUp(key);
    Step();
  }
  void ChooseSauce(const std::string& sauce) {
    Tap(sauce + "Btn");
    StepSeconds(0.3);  // the click, then the voice
  }

  std::vector<std::string> ShownHighlights() {
    std::vector<std::string> out;
    for (const SauceInfo& sauce : SauceCatalog()) {
      GameObject* select = Find(std::string(sauce.name) + "Btn/select", kSauceStep);
      if (select && select->activeSelf()) out.emplace_back(sauce.name);
    }
    return out;
  }
  std::string ClickPath() { return Sauce().step3_selectsauce->path; }
};

TEST_F(SauceTest, StepBeginsWithTomatoOnTheBrushAndNothingToUndo) {
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"tomato"});
  EXPECT_EQ(Sauce().paintController->brush().color(), kTomato);
  EXPECT_EQ(EndingCanvas::endingIdx(), 0);
  EXPECT_FALSE(Find("undoBtn", kSauceStep)->activeSelf());
  EXPECT_FALSE(Find("redoBtn", kSauceStep)->activeSelf());
  EXPECT_EQ(Canvas(), Pixels(512 * 512));
  EXPECT_TRUE(Surface().interactable());
  EXPECT_TRUE(ProblemsLogged().empty()) << ProblemsLogged().front().text;
}

TEST_F(SauceTest, NextWithoutPaintingGivesTheNoSauceEnding) {
  for (const char* chosen : {"", "jam", "hot"}) {
    SCOPED_TRACE(chosen);
    StartSauceStep();
    if (*chosen) ChooseSauce(chosen);
    TapObject("checkBtn");
    EXPECT_EQ(PizzaSceneManager::curStep(), StepType::Topping);
    EXPECT_EQ(EndingCanvas::endingIdx(), SourceManager::kNoSauceEnding);
    EXPECT_TRUE(Logged("disable"));
  }
}

TEST_F(SauceTest, TheSaucePaintedLastDecidesTheEnding) {
  ChooseSauce("jam");
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"jam"});
  EXPECT_TRUE(Logged("ff98c6hesCode"));
  Paint({-120, 40}, {120, 40});
  EXPECT_EQ(EndingCanvas::endingIdx(), 2);
  EXPECT_EQ(CanvasAt({0, 40}), kJam);
  EXPECT_TRUE(Find("undoBtn", kSauceStep)->activeSelf());
  EXPECT_TRUE(Find("redoBtn", kSauceStep)->activeSelf());

  ChooseSauce("lemon");  // chosen, not painted: jam still counts
  EXPECT_EQ(EndingCanvas::endingIdx(), 2);
  Paint({-120, -40}, {120, -40});
  EXPECT_EQ(EndingCanvas::endingIdx(), 3);
  EXPECT_EQ(CanvasAt({0, -40}), kLemon);
  EXPECT_EQ(CanvasAt({0, 40}), kJam);
  // The sauce stays inside the dough disc, off the crust and the frame's corners.
  Paint({-205, 0}, {205, 0}, 10);  // from crust to crust
  EXPECT_EQ(CanvasAt({0, 0}), kLemon);
  EXPECT_EQ(CanvasAt({-190, 0}).a, 0);
  EXPECT_EQ(CanvasAt({190, 0}).a, 0);

  TapObject("checkBtn");
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Topping);
  EXPECT_EQ(EndingCanvas::endingIdx(), 3);
  // The sauce stays on the pizza, and touches in the next steps do not paint it.
  EXPECT_EQ(CanvasAt({0, -40}), kLemon);
  EXPECT_FALSE(Surface().interactable());
  const auto version = Surface().canvas().version();
  Paint({-100, 100}, {100, 100});
  EXPECT_EQ(Surface().canvas().version(), version);
  EXPECT_TRUE(ProblemsLogged().empty()) << ProblemsLogged().front().text;
}

// A script of touches: a letter paints its stroke (A tomato across, B hot sauce down, C
// jam on the slant), U taps undo and R taps redo, u and r press the keyboard's A and S keys
// instead. After each touch the pizza must look as it did when the same strokes were last
// showing, and an undo or redo is heard: its own sound when it changed the pizza, the soft
// "done" when there was nothing left to change.
TEST_F(SauceTest, UndoAndRedoStepThroughTheStrokes) {
  struct Case {
    const char* name;
    const char* script;
  };
  const Case cases[] = {
      {"undo the last stroke, then redo it", "ABUR"},
      {"undo everything and then some", "ABUUUR"},
      {"redo with nothing to redo", "ABURRR"},
      {"a new stroke ends the redo side", "ABUCRUUR"},
      {"back and forth", "AUURRUARUU"},
      {"the keyboard's A undoes and S redoes", "ABCuuruurrr"},
      {"keys and buttons share one history", "ABuRUrCuR"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartSauceStep();
    std::map<std::string, Pixels> looks{{"", Canvas()}};
    std::string shown, undone;  // strokes showing, and those undo took back (last on top)
    bool painted = false;
    for (const char* touch = c.script; *touch; ++touch) {
      SCOPED_TRACE(std::string("after ") + std::string(c.script, touch + 1));
      const std::size_t heardBefore = ClipCount();
      const char* answer = nullptr;  // what an undo or redo should sound like
      switch (*touch) {
        case 'U':
        case 'u':
          if (*touch == 'U')
            Tap("undoBtn");
          else
            PressKey(engine::Key::A);
          answer = shown.empty() ? kNothingLeft : "Sounds/common/undo";
          if (!shown.empty()) {
            undone += shown.back();
            shown.pop_back();
          }
          break;
        case 'R':
        case 'r':
          if (*touch == 'R')
            Tap("redoBtn");
          else
            PressKey(engine::Key::S);
          answer = undone.empty() ? kNothingLeft : "Sounds/common/redo";
          if (!undone.empty()) {
            shown += undone.back();
            undone.pop_back();
          }
          break;
        default:
          ChooseSauce(*touch == 'A' ? "tomato" : *touch == 'B' ? "hot" : "jam");
          if (*touch == 'A') Paint({-140, 20}, {140, 20});
          if (*touch == 'B') Paint({10, 140}, {10, -140});
          if (*touch == 'C') Paint({-100, -100}, {100, 100});
          shown += *touch;
          undone.clear();
          painted = true;
          break;
      }
      if (answer) {
        EXPECT_EQ(ClipsSince(heardBefore), std::vector<std::string>{answer});
      }
      if (!looks.contains(shown)) {
        ASSERT_EQ(std::string("URur").find(*touch), std::string::npos)
            << "undo or redo made a picture never seen";
        looks[shown] = Canvas();
      }
      ASSERT_EQ(Canvas(), looks[shown]) << "strokes showing: " << shown;
      EXPECT_EQ(Surface().CanUndo(), !shown.empty());
      EXPECT_EQ(Surface().CanRedo(), !undone.empty());
      // Once shown, the buttons stay, whatever they have left to do.
      EXPECT_EQ(Find("undoBtn", kSauceStep)->activeSelf(), painted);
      // The ending follows the newest stroke still showing; a bare pizza has no sauce.
      const std::int32_t newest = shown.empty()         ? SourceManager::kNoSauceEnding
                                  : shown.back() == 'A' ? 0
                                  : shown.back() == 'B' ? 5
                                                        : 2;
      EXPECT_EQ(EndingCanvas::endingIdx(), newest) << "strokes showing: " << shown;
    }
  }
  EXPECT_TRUE(ProblemsLogged().empty()) << ProblemsLogged().front().text;
}

TEST_F(SauceTest, TheEndingKeepsTheSauceLeftOnThePizzaAfterUndo) {
  struct Case {
    const char* name;
    int undos;
    std::int32_t ending;
  };
  const Case cases[] = {{"chocolate taken back, tomato stays", 1, 0},
                        {"both taken back: no sauce", 2, SourceManager::kNoSauceEnding}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartSauceStep();
    ChooseSauce("tomato");
    Paint({-140, 20}, {140, 20});
    ChooseSauce("choco");
    Paint({10, 140}, {10, -140});
    ASSERT_EQ(EndingCanvas::endingIdx(), 4);
    for (int k = 0; k < c.undos; ++k) Tap("undoBtn");
    TapObject("checkBtn");
    ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Topping);
    EXPECT_EQ(EndingCanvas::endingIdx(), c.ending);
  }
  // A stroke that falls wholly off the dough changes nothing and is not counted.
  StartSauceStep();
  ChooseSauce("jam");
  Paint({-140, 20}, {140, 20});
  ChooseSauce("hot");
  Paint({-205, 205}, {-200, 200}, 2);
  Tap("undoBtn");
  EXPECT_EQ(EndingCanvas::endingIdx(), SourceManager::kNoSauceEnding);
}

TEST_F(SauceTest, ChoosingASauceIsReportedClickedAndSpoken) {
  for (const SauceInfo& sauce : SauceCatalog()) {
    SCOPED_TRACE(std::string(sauce.name));
    const std::size_t before = ClipCount();
    ChooseSauce(std::string(sauce.name));
    EXPECT_EQ(
        ClipsSince(before),
        (std::vector<std::string>{
            ClickPath(), "Sounds/game/step3/res-en/" +
                             std::string(sauce.voicePath.substr(sauce.voicePath.rfind('/') + 1))}));
    EXPECT_EQ(Sauce().paintController->brush().color(),
              *engine::ParseHtmlColor("#" + std::string(sauce.hexCode)));
    EXPECT_EQ(ShownHighlights(), std::vector<std::string>{std::string(sauce.name)});
  }

  const auto& events = LumoAnalyticsManager::RecordedEvents();
  ASSERT_EQ(events.size(), 6u);
  const char* expected[] = {"sauce_tomato", "sauce_basil", "sauce_jam",
                            "sauce_lemon",  "sauce_choco", "sauce_hot"};
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].key, "sauce_select");
    ASSERT_TRUE(events[i].parameters.has_value());
    ASSERT_EQ(events[i].parameters->size(), 1u);
    const auto* sauce = events[i].Find("Sauce");
    ASSERT_NE(sauce, nullptr);
    EXPECT_TRUE(sauce->isString());
    EXPECT_EQ(sauce->text(), expected[i]);
  }
  EXPECT_TRUE(Logged("analytics event sauce_select: Sauce = sauce_choco"));

  // The sauce already chosen: it stays highlighted, and is clicked and spoken again.
  const std::size_t before = ClipCount();
  ChooseSauce("hot");
  EXPECT_EQ(ShownHighlights(), std::vector<std::string>{"hot"});
  EXPECT_EQ(ClipsSince(before).size(), 2u);
  EXPECT_EQ(events.size(), 7u);
}

TEST_F(SauceTest, VoiceWaitsForTheClickAndSpeaksTheContentLanguage) {
  Lumora::Util::LumoLanguageManager::SetContentsLanguage(engine::SystemLanguage::Korean);
  StartSauceStep();  // the voices are loaded when the step begins
  const std::size_t before = ClipCount();
  Tap("chocoBtn");
  EXPECT_EQ(ClipsSince(before), std::vector<std::string>{ClickPath()});
  const double click = Sauce().step3_selectsauce->length;
  StepSeconds(click * 0.6);
  EXPECT_EQ(ClipsSince(before).size(), 1u);
  StepSeconds(click * 0.4 + 2 * engine::HeadlessGame::kFrameSeconds);
  EXPECT_EQ(
      ClipsSince(before),
      (std::vector<std::string>{ClickPath(), "Sounds/game/step3/res-ko/step3_chocosauce_voice"}));
}

TEST_F(SauceTest, HoldingTheFingerOnThePizzaKeepsOnePaintingSoundGoing) {
  const std::string sound = Sauce().step3_applysauce->path;
  const double length = Sauce().step3_applysauce->length;
  const std::size_t before = ClipCount();
  game().Press(PizzaPoint({-100, 0}));
  Step();
  constexpr int kFrames = 120;  // two seconds of slow painting
  std::size_t mostAtOnce = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    game().Move(PizzaPoint({-100 + 1.5f * static_cast<float>(frame), 0}));
    Step();
    std::size_t playing = 0;
    for (auto* p : game().audio().Playing())
      if (p->clip() && p->clip()->path == sound) ++playing;
    mostAtOnce = std::max(mostAtOnce, playing);
  }
  game().Release(PizzaPoint({80, 0}));
  Step();
  std::size_t starts = 0;
  for (const auto& clip : ClipsSince(before))
    if (clip == sound) ++starts;
  EXPECT_EQ(mostAtOnce, 1u);
  // Started again each time it ended, at most a frame later.
  const double held = (kFrames + 1) * engine::HeadlessGame::kFrameSeconds;
  EXPECT_GE(starts,
            static_cast<std::size_t>(held / (length + engine::HeadlessGame::kFrameSeconds)));
  EXPECT_LE(starts, static_cast<std::size_t>(held / length) + 1);
}

TEST_F(SauceTest, PaintingHintShowsOnlyOnTheFirstVisitAfterInstalling) {
  GameObject* hint = Find("tutoCanvas", kSauceStep);
  ASSERT_TRUE(hint->activeSelf());
  Step(3);
  EXPECT_TRUE(hint->activeSelf());
  Paint({-50, 0}, {50, 0}, 2);
  EXPECT_FALSE(hint->activeSelf());

  StartSauceStep();  // the next pizza
  EXPECT_FALSE(Find("tutoCanvas", kSauceStep)->activeSelf());

  Restart();  // the game started again on the same installation
  StartSauceStep();
  EXPECT_FALSE(Find("tutoCanvas", kSauceStep)->activeSelf());
  TapObject("checkBtn");
  EXPECT_FALSE(Find("tutoCanvas", kSauceStep)->activeSelf());
}

TEST_F(SauceTest, HintThatWasNeverPaintedAwayHidesWhenTheStepEnds) {
  ASSERT_TRUE(Find("tutoCanvas", kSauceStep)->activeSelf());
  TapObject("checkBtn");
  EXPECT_FALSE(Find("tutoCanvas", kSauceStep)->activeSelf());
  StartSauceStep();
  EXPECT_FALSE(Find("tutoCanvas", kSauceStep)->activeSelf());
}

}  // namespace
