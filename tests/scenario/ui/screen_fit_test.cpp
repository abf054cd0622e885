// The game on the shapes of real devices: every control of the main menu and of each
// kitchen step lies inside the screen's safe area without touching another, edge buttons
// clear a navigation bar or camera cut-out, backdrops are cropped, never stretched; and a
// background placed in two scenes exists once.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text_metrics.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/launch/policy_popup.hpp"
#include "game/parents/play_limit.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/slice/globals.hpp"
#include "game/ui/background.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"
#include "tests/support/game_fixture.hpp"
#include "tests/support/screenshots.hpp"

namespace {

// The object pointer is borrowed from the loaded scene and must not be followed after another
// scene loads. The name and the rectangle are copies and stay usable.
struct Placed {
  std::string name;
  engine::Rect rect;  // screen pixels, top-left origin
  const engine::GameObject* object;
};

// Climbs from the first object through its parents until it meets the second. An object counts as
// inside itself, and a null first object, as when a raycast hits nothing, gives false.
bool Inside(const engine::GameObject* maybeChild, const engine::GameObject* parent) {
  for (const engine::GameObject* o = maybeChild; o; o = o->parent())
    if (o == parent) return true;
  return false;
}

// Two rectangles overlap when they share more than half a pixel on both axes. With a spanning 0 to
// 100, b starting at 99.6 gives 100.1 < 100, false, so they merely touch; b starting at 99 gives
// 99.5 < 100, so they overlap if the other axis agrees.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  constexpr float kTouching = 0.5f;  // neighbours that meet do not overlap
  return a.x + kTouching < b.x + b.width && b.x + kTouching < a.x + a.width &&
         a.y + kTouching < b.y + b.height && b.y + kTouching < a.y + a.height;
}

// Every control a finger can reach now (the topmost element at its middle is it or its
// own part; a popup's veil hides what is below), each wholly inside the safe area and
// none over another (a control inside another, as a dropdown's list item, is not counted
// as over it).
std::vector<Placed> ExpectControlsFit(const std::string& where) {
  const engine::Rect safe = engine::Screen::safeArea();
  // The safe area counts y from the bottom of the screen, the control rectangles from the top. On
  // a screen 1080 high, a safe area with y 0 and height 1000 starts 80 pixels below the top edge.
  const float top = static_cast<float>(engine::Screen::height()) - (safe.y + safe.height);
  std::vector<Placed> controls;
  for (engine::Selectable* s : engine::World::Require().FindComponents<engine::Selectable>()) {
    if (!s->IsInteractable()) continue;
    const auto rect = engine::ScreenRectOf(s->gameObject());
    // A control without a rectangle, or with an empty one, cannot be touched, and its middle would
    // say nothing about what covers it.
    if (!rect || rect->width <= 0 || rect->height <= 0) continue;
    // The hit may be a child, such as a button's label, so it is compared through Inside. A
    // control hidden behind something else is skipped without a failure, which is why callers ask
    // for the expected names with Has afterwards.
    const engine::GameObject* hit =
        engine::EventSystem::Current()->RaycastUI(engine::FromTopLeft(rect->Center()));
    if (!Inside(hit, &s->gameObject())) continue;
    // Recorded before the edges are checked, so a control that sticks out is still compared with
    // its neighbours and still found by name.
    controls.push_back({s->gameObject().name(), *rect, &s->gameObject()});
    EXPECT_GE(rect->x, safe.x - 0.5f) << where << ": " << s->gameObject().name();
    EXPECT_GE(rect->y, top - 0.5f) << where << ": " << s->gameObject().name();
    EXPECT_LE(rect->x + rect->width, safe.x + safe.width + 0.5f)
        << where << ": " << s->gameObject().name();
    EXPECT_LE(rect->y + rect->height, top + safe.height + 0.5f)
        << where << ": " << s->gameObject().name();
  }
  // Starting j after i visits each pair once and does not compare a control with itself.
  for (std::size_t i = 0; i < controls.size(); ++i)
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const Placed& a = controls[i];
      const Placed& b = controls[j];
      if (Inside(a.object, b.object) || Inside(b.object, a.object)) continue;
      EXPECT_FALSE(Overlap(a.rect, b.rect)) << where << ": " << a.name << " and " << b.name;
    }
  return controls;
}

// A backdrop covering the whole screen with its picture's proportions.
void ExpectCovered(const std::string& where, const char* name) {
  // The assertions here leave just this helper; the calling test goes on with its next check, so
  // several failures can show in one run.
  engine::GameObject* object = engine::World::Require().FindByName(name);
  ASSERT_NE(object, nullptr) << where << ": " << name;
  const auto rect = engine::ScreenRectOf(*object);
  ASSERT_TRUE(rect);
  const float w = static_cast<float>(engine::Screen::width());
  const float h = static_cast<float>(engine::Screen::height());
  EXPECT_LE(rect->x, 0.5f) << where;
  EXPECT_LE(rect->y, 0.5f) << where;
  EXPECT_GE(rect->x + rect->width, w - 0.5f) << where;
  EXPECT_GE(rect->y + rect->height, h - 0.5f) << where;
  const auto* image = object->GetComponent<engine::Image>();
  // A backdrop without a picture has no proportions to keep, so it is checked for coverage alone.
  // For a 1560 x 720 picture the drawn ratio must lie within 0.01 of 2.167, which a backdrop
  // stretched to the screen's shape would miss.
  if (image && image->sprite) {
    EXPECT_NEAR(
        rect->width / rect->height,
        static_cast<float>(image->sprite->width) / static_cast<float>(image->sprite->height), 0.01f)
        << where << ": " << name << " is not stretched";
  }
}

// Compares names alone, so it tells that some reachable control bears the name, not which of
// several it is.
bool Has(const std::vector<Placed>& controls, const std::string& name) {
  for (const Placed& p : controls)
    if (p.name == name) return true;
  return false;
}

// One run's shape. The name becomes part of the test's name and of the screenshot's file name, so
// it must be unique and made of letters, digits and underscores. A size is given only with an
// empty device name.
struct Screen {
  const char* name;
  const char* device;  // "" for the desktop
  int width = 0;       // a desktop window's size, 0 for the device's own
  int height = 0;
};

// The phones (one with a cut-out on the left, one 16:9), the three tablets, the desktop's
// first window, a 4K desktop and a very wide window.
const Screen kScreens[] = {
    {"ko_tablet_4x3", "ko_tablet_4x3"}, {"ko_tablet", "ko_tablet"},
    {"pt_tablet_3x2", "pt_tablet_3x2"}, {"ko_phone", "ko_phone"},
    {"en_phone", "en_phone"},           {"en_phone_cutout", "en_phone_cutout"},
    {"es_phone_16x9", "es_phone_16x9"}, {"desktop", ""},
    {"desktop4k", "", 3840, 2160},      {"ultrawide", "", 3440, 1080}};

class ScreenShapeTest : public testing_support::GameTest,
                        public ::testing::WithParamInterface<Screen> {
 protected:
  // The first character of the device name is zero for the desktop, which then gets no device
  // argument. With no size either, the fixture's default window stays. All of this is set before
  // SetUp, when it can still shape the launch.
  ScreenShapeTest() {
    if (*GetParam().device) options.extra = {"--device", GetParam().device};
    if (GetParam().width > 0) {
      options.screenWidth = GetParam().width;
      options.screenHeight = GetParam().height;
    }
  }

  // Moves the kitchen one step on, as the check button does (or the step's own finish
  // where the button waits for the step's play).
  void NextStep() {
    // The button is tapped when it is shown, which tests the real way on. Where it is hidden until
    // the child has played the step, the manager is called directly. Either way 30 frames follow
    // before anything is measured, and callers assert the step reached.
    if (Find("checkBtn")->activeInHierarchy()) {
      TapObject("checkBtn");
    } else {
      PizzaSceneManager::Instance()->DoNextStep();
      Step();
    }
    Step(30);
  }
};

// Walks one pizza through mix, dough, sauce, toppings and oven in a single scene, measuring the
// controls at each stop. The step is asserted after each move, as otherwise the wrong step's
// controls would be measured under the next label.
TEST_P(ScreenShapeTest, EveryKitchenStepShowsAllItsControlsWholeAndApart) {
  LoadScene("PizzaScene");
  Step(30);
  const std::string shape = GetParam().name;
  auto mix = ExpectControlsFit(shape + " mix");
  for (const char* name :
       {"waterBtn", "flourBtn", "oilBtn", "saltBtn", "sugarBtn", "candyBtn", "homeBtn", "guideBtn"})
    EXPECT_TRUE(Has(mix, name)) << shape << ": " << name;
  testing_support::Shoot("fit-" + shape + "-mix");
  NextStep();
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Dough);
  ExpectControlsFit(shape + " dough");
  NextStep();
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Source);
  auto sauce = ExpectControlsFit(shape + " sauce");
  for (const char* name : {"tomatoBtn", "basilBtn", "jamBtn", "lemonBtn", "chocoBtn", "hotBtn"})
    EXPECT_TRUE(Has(sauce, name)) << shape << ": " << name;
  // Undo and redo show after the first stroke, in the corner, clear of the bowls.
  const auto pizza = engine::ScreenRectOf(*Find("pizzaObj"));
  ASSERT_TRUE(pizza);
  // Pressing at the middle of the pizza's own rectangle starts the stroke on the pizza whatever
  // the screen's shape. Six moves of 10 across and 6 down end at +60, +36, the point where the
  // finger is lifted.
  const engine::Vec2 middle = pizza->Center();
  game().Press(middle);
  Step();
  for (int k = 1; k <= 6; ++k) {
    game().Move(
        {middle.x + 10.0f * static_cast<float>(k), middle.y + 6.0f * static_cast<float>(k)});
    Step();
  }
  game().Release({middle.x + 60, middle.y + 36});
  Step(5);
  // Measured a second time because the stroke brings up new controls, which could cover or touch
  // those that fitted before.
  sauce = ExpectControlsFit(shape + " sauce painted");
  EXPECT_TRUE(Has(sauce, "undoBtn")) << shape;
  testing_support::Shoot("fit-" + shape + "-sauce");
  NextStep();
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Topping);
  auto topping = ExpectControlsFit(shape + " toppings");
  for (const char* name : {"cheeseBtn", "mushroomBtn", "eggBtn", "rightBtn"})
    EXPECT_TRUE(Has(topping, name)) << shape << ": " << name;
  // The toppings are spread over two pages, so the second has to be opened before its buttons can
  // be hit. The left arrow is expected there, as the way back.
  TapObject("rightBtn");
  Step(5);
  topping = ExpectControlsFit(shape + " toppings page 2");
  for (const char* name : {"oliveBtn", "jellybeanBtn", "leftBtn"})
    EXPECT_TRUE(Has(topping, name)) << shape << ": " << name;
  testing_support::Shoot("fit-" + shape + "-toppings");
  NextStep();
  ASSERT_EQ(PizzaSceneManager::curStep(), StepType::Oven);
  auto oven = ExpectControlsFit(shape + " oven");
  EXPECT_TRUE(Has(oven, "upBtn")) << shape;
  // The clock is a picture, not a control: it is whole on the screen too.
  const auto clock = engine::ScreenRectOf(*Find("ovenClock"));
  ASSERT_TRUE(clock);
  EXPECT_GE(clock->x, 0) << shape;
  EXPECT_LE(clock->x + clock->width, static_cast<float>(engine::Screen::width())) << shape;
  testing_support::Shoot("fit-" + shape + "-oven");
}

TEST_P(ScreenShapeTest, TheRunnersBoardHeartsAndBoxPopupAreWholeAndApart) {
  // Waits at most 480 frames for the panel. If it does not come, the loop still ends and the
  // missing goBtn fails the test below.
  LoadScene("GameScene");
  // Maru walks in and the start panel shows.
  for (int i = 0; i < 60 * 8 && !Find("canvasGo")->activeInHierarchy(); ++i) Step();
  const std::string shape = GetParam().name;
  auto start = ExpectControlsFit(shape + " runner start");
  EXPECT_TRUE(Has(start, "goBtn")) << shape;
  // The score board, its best badge and the hearts are pictures: whole and apart too.
  std::vector<engine::Rect> top;
  for (const char* name : {"scroeBoardObj", "bestBadge", "LifeObjs", "homeBtn"}) {
    const auto rect = engine::ScreenRectOf(*Find(name));
    ASSERT_TRUE(rect) << name;
    EXPECT_GE(rect->x, 0) << shape << ": " << name;
    EXPECT_LE(rect->x + rect->width, static_cast<float>(engine::Screen::width()))
        << shape << ": " << name;
    for (const engine::Rect& other : top)
      EXPECT_FALSE(Overlap(*rect, other)) << shape << ": " << name;
    // The board comes first and is not kept in the list, so the badge may lie on it. The badge,
    // the hearts and the home button are each compared with those before them.
    if (std::string(name) != "scroeBoardObj") top.push_back(*rect);
  }
  testing_support::Shoot("fit-" + shape + "-runner");
  // The two panels are switched by hand, so the popup is measured without playing the runner until
  // a box turns up. The start panel goes first, since it could otherwise catch the raycasts meant
  // for the popup.
  Find("canvasGo")->SetActive(false);
  Find("boxCanvas")->SetActive(true);
  Step();
  auto box = ExpectControlsFit(shape + " box popup");
  for (const char* name : {"closeBtn", "boxBtn"})
    EXPECT_TRUE(Has(box, name)) << shape << ": " << name;
  testing_support::Shoot("fit-" + shape + "-runner-box");
}

// Where a mesh appears: the bounding box of its vertices on the screen, top-left pixels.
engine::Rect MeshOnScreen(const engine::GameObject& object) {
  // Needs a main camera and an object with a MeshFilter; callers skip children that have none.
  const engine::Camera* camera = engine::Camera::main();
  const auto& mesh = object.GetComponent<engine::MeshFilter>()->mesh;
  // The bounds start inside out, so the first vertex replaces all four. A mesh without vertices
  // would leave them so and give a negative width and height.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const engine::Vec3& v : mesh.vertices) {
    const engine::Vec3 p = camera->WorldToScreenPoint(object.transform().TransformPoint(v));
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  const float h = static_cast<float>(engine::Screen::height());
  // Camera points count y from the bottom, so the highest one becomes the top edge. On a screen
  // 1080 high, y from 200 to 900 gives a rectangle at 180 with height 700.
  return {x0, h - y1, x1 - x0, y1 - y0};
}

// Loads every level on every shape. The pizzas are meshes and not interface elements, so
// ExpectControlsFit does not see them and they are measured through the camera instead.
TEST_P(ScreenShapeTest, EveryPuzzlePizzaIsWholeOnScreenBelowTheCounters) {
  const std::string shape = GetParam().name;
  for (int level = 1; level <= Globals::MAX_LEVEL; ++level) {
    Globals::CURRENT_LEVEL() = level;
    LoadScene("Game");
    Step(2);
    const std::string where = shape + " level " + std::to_string(level);
    std::vector<engine::Rect> counters;
    for (const char* name : {"pizzaPlate", "progress", "cutsPlate"}) {
      const auto rect = engine::ScreenRectOf(*Find(name));
      ASSERT_TRUE(rect) << name;
      for (const engine::Rect& other : counters)
        EXPECT_FALSE(Overlap(*rect, other)) << where << ": " << name;
      counters.push_back(*rect);
    }
    // The bottom edge of pizzaPlate, the first name in the list, is the line no pizza may cross: a
    // plate at 20 with height 80 puts it at 100. Changing the order of the names would move this
    // line.
    const float countersEnd = counters[0].y + counters[0].height;
    int pizzas = 0;
    for (const auto& child : Find("container")->children()) {
      if (!child->GetComponent<engine::MeshFilter>()) continue;
      ++pizzas;
      const engine::Rect drawn = MeshOnScreen(*child);
      EXPECT_GE(drawn.x, 0) << where << ": " << child->name();
      EXPECT_LE(drawn.x + drawn.width, static_cast<float>(engine::Screen::width()))
          << where << ": " << child->name();
      EXPECT_GE(drawn.y, countersEnd) << where << ": " << child->name() << " under the counters";
      EXPECT_LE(drawn.y + drawn.height, static_cast<float>(engine::Screen::height()))
          << where << ": " << child->name();
    }
    // Without this count, a level whose container held no mesh would pass, as the loop above would
    // have checked nothing.
    EXPECT_GT(pizzas, 0) << where;
    // One picture per shape is enough to look at; the other levels are measured without one.
    if (level == 1) testing_support::Shoot("fit-" + shape + "-puzzle");
  }
}

// Googletest applies this to all tests of the suite, including those defined further down. The
// function names each run after its shape, as in Shapes/…/ko_phone, instead of by number.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest, ::testing::ValuesIn(kScreens),
                         [](const auto& screen) { return std::string(screen.param.name); });

TEST_P(ScreenShapeTest, TitleMenuAndAlbumAreWholeAndApart) {
  const std::string shape = GetParam().name;
  LoadScene("TitleScene");
  // A few frames pass before measuring, so that code which runs on the scene's first frames has
  // placed its elements.
  Step(3);
  ExpectCovered(shape + " title", "bg");
  const auto title = engine::ScreenRectOf(*Find("titleImg"));
  ASSERT_TRUE(title);
  EXPECT_GE(title->x, 0) << shape;
  EXPECT_LE(title->x + title->width, static_cast<float>(engine::Screen::width())) << shape;

  LoadScene("MainScene");
  Step(3);
  // Nothing is asked over the menu, on a Korean device either: the child's buttons take taps.
  auto menu = ExpectControlsFit(shape + " menu");
  for (const char* name : {"pizzaBtn", "runBtn", "sliceBtn", "characterBtn", "infoBtn", "albumBtn"})
    EXPECT_TRUE(Has(menu, name)) << shape << ": " << name;
  ExpectCovered(shape + " menu", "bg");
  testing_support::Shoot("fit-" + shape + "-menu");
  // The album is opened by a real tap on the menu, so its controls are measured over the menu they
  // cover. Menu buttons under it fail the raycast and are not counted.
  TapObject("albumBtn");
  Step(3);
  auto album = ExpectControlsFit(shape + " album");
  // An empty album offers nothing to save, and the way to the kitchen.
  for (const char* name : {"closeBtn", "cookBtn"})
    EXPECT_TRUE(Has(album, name)) << shape << ": " << name;
  testing_support::Shoot("fit-" + shape + "-album-empty");
}

// A title is a text and not a control, so ExpectControlsFit alone would not notice a button
// running into it. Each scene's heading is therefore compared with every control found.
TEST_P(ScreenShapeTest, ThePuzzlesMenusAreWholeAndApartUnderTheirTitles) {
  const std::string shape = GetParam().name;
  for (const char* scene : {"Menu", "Level Select", "Gallery", "Level End"}) {
    LoadScene(scene);
    Step(3);
    const std::string where = shape + " " + scene;
    auto controls = ExpectControlsFit(where);
    EXPECT_FALSE(controls.empty()) << where;
    engine::GameObject* title = Find("title");
    ASSERT_NE(title, nullptr) << where;
    const auto heading = engine::ScreenRectOf(*title);
    ASSERT_TRUE(heading);
    for (const Placed& control : controls)
      EXPECT_FALSE(Overlap(*heading, control.rect)) << where << ": title and " << control.name;
    // Entries are looked up by name because one that cannot be tapped is missing from the
    // controls, yet must not cover the title. The loop stops at the first number not found, so a
    // scene without such entries is passed over at once.
    for (int n = 1; n <= Globals::MAX_LEVEL; ++n) {
      engine::GameObject* entry = Find("Level" + std::to_string(n));
      if (!entry) break;
      EXPECT_FALSE(Overlap(*heading, *engine::ScreenRectOf(*entry))) << where << ": Level" << n;
    }
    testing_support::Shoot("fit-" + shape + "-" + scene);
  }
}

// The first start's cards: the terms agreement and the permission notice with every row.
TEST_P(ScreenShapeTest, TheTermsAndPermissionCardsAreWithinTheScreen) {
  const std::string shape = GetParam().name;
  // An assertion in here ends this one measurement, not the test. The second name limits the
  // search to one canvas, as names like root or card are too general to look up in the whole
  // scene.
  const auto expectWithin = [&](const char* name, const char* under) {
    const auto rect = engine::ScreenRectOf(*Find(name, under));
    ASSERT_TRUE(rect) << name;
    EXPECT_GE(rect->x, -0.5f) << shape << ": " << name;
    EXPECT_GE(rect->y, -0.5f) << shape << ": " << name;
    EXPECT_LE(rect->x + rect->width, static_cast<float>(engine::Screen::width()) + 0.5f)
        << shape << ": " << name;
    EXPECT_LE(rect->y + rect->height, static_cast<float>(engine::Screen::height()) + 0.5f)
        << shape << ": " << name;
  };
  LoadScene(testing_support::kEmptyScene);
  Step();
  // The answer is ignored: the card is opened to be measured and is not confirmed.
  PolicyPopup::Open([](bool) {});
  Step(2);
  ASSERT_NE(Find("PolicyCanvas"), nullptr);
  expectWithin("root", "PolicyCanvas");
  // The figure is required on wide screens only; on an upright one its place is left unchecked.
  if (engine::Screen::width() > engine::Screen::height()) expectWithin("maru", "PolicyCanvas");
  auto terms = ExpectControlsFit(shape + " terms");
  EXPECT_TRUE(Has(terms, "check_btn")) << shape;  // confirm waits for the three ticks
  testing_support::Shoot("fit-" + shape + "-terms");
  engine::World::Require().Destroy(Find("PolicyCanvas"));
  Step();

  // The notice is shown on a Korean device only.
  if (engine::Platform::countryCode() != "KR") return;
  using Lumora::Util::EngineEditor::LumoSettingAppInfomation;
  // Changed on a copy of the settings in use, so that everything but the three extra rows stays as
  // this launch set it.
  auto settings = *LumoSettingAppInfomation::Instance();
  settings.RequireCamera = settings.RequireRecord = true;
  settings.OptionalWriteExternal = true;
  LumoSettingAppInfomation::Use(settings);
  LoadScene("TitleScene");
  Step(2);
  Lumora::Util::LumoNativePopupController::ShowPermissionNotice();
  Step();
  ASSERT_NE(Find("PermissionCanvas"), nullptr);
  expectWithin("card", "PermissionCanvas");
  auto notice = ExpectControlsFit(shape + " permission notice");
  EXPECT_TRUE(Has(notice, "button")) << shape;
  testing_support::Shoot("fit-" + shape + "-permission");
}

// A text drawn whole: its box is on the screen and wide enough for its words.
void ExpectTextWhole(const std::string& where, const char* name, engine::GameObject* object) {
  ASSERT_NE(object, nullptr) << name;
  const auto* text = object->GetComponent<engine::Text>();
  ASSERT_NE(text, nullptr) << name;
  const auto rect = engine::ScreenRectOf(*object);
  ASSERT_TRUE(rect) << name;
  EXPECT_GE(rect->x, 0) << where << ": " << name;
  EXPECT_LE(rect->x + rect->width, static_cast<float>(engine::Screen::width()))
      << where << ": " << name;
  // Both widths are in canvas units, unlike the screen pixels above. Where a unit is 1.5 pixels, a
  // box of 400 units covers 600 pixels, so comparing the words with the pixel width would let text
  // run out of its box.
  EXPECT_LE(engine::TextMetrics::PreferredWidth(*text),
            object->GetComponent<engine::RectTransform>()->rect().width)
      << where << ": " << name << " \"" << text->text << "\" at " << text->fontSize;
}

class GrownUpsShapeTest : public testing_support::ParentsTest,
                          public ::testing::WithParamInterface<Screen> {
 protected:
  // The same launch choices as in ScreenShapeTest, repeated because this suite stands on the
  // parents' fixture, which brings the steps for opening the popup and passing the gate.
  GrownUpsShapeTest() {
    if (*GetParam().device) options.extra = {"--device", GetParam().device};
    if (GetParam().width > 0) {
      options.screenWidth = GetParam().width;
      options.screenHeight = GetParam().height;
    }
  }
};

// Follows the way a grown-up takes: settings, gate, corner, then the break screen. Each stop is
// measured while it is on top, and each is reached from the one before, so a failure early on can
// cause the later ones.
TEST_P(GrownUpsShapeTest, SettingsGateCornerAndBreakAreWholeOnScreen) {
  const std::string shape = GetParam().name;
  OpenPopupIn(LanguageId::English);
  auto settings = ExpectControlsFit(shape + " settings");
  for (const char* name : {"btn_close", "parentsBtn"})
    EXPECT_TRUE(Has(settings, name)) << shape << ": " << name;
  TapObject("parentsBtn");
  Step();
  auto gate = ExpectControlsFit(shape + " gate");
  EXPECT_TRUE(Has(gate, "gate_close")) << shape;
  // The corner is behind the gate, so its existence is asserted before its controls are measured;
  // otherwise the gate's own controls could be measured in its name.
  PassGate();
  ASSERT_NE(Corner(), nullptr);
  auto corner = ExpectControlsFit(shape + " corner");
  for (const char* name : {"corner_close", "musicSlider", "limit60", "deleteBtn"})
    EXPECT_TRUE(Has(corner, name)) << shape << ": " << name;
  testing_support::Shoot("fit-" + shape + "-corner");
  TapObject("corner_close");
  Step();
  EXPECT_EQ(Corner(), nullptr) << shape << ": the close button closes the corner";

  // A break of today shows at once in the next scene.
  engine::Prefs::SetString(PlayLimit::kBreakDayKey, PlayLimit::Today());
  LoadScene("MainScene");
  Step(3);
  ASSERT_NE(BreakCanvas::Existing(), nullptr);
  auto rest = ExpectControlsFit(shape + " break");
  EXPECT_TRUE(Has(rest, "breakGrownUpsBtn")) << shape;
  // These are texts and not controls, so they need their own check that the words fit on every
  // shape.
  for (const char* name : {"break_title", "break_message"})
    ExpectTextWhole(shape + " break", name, Find(name));
  const auto sky = engine::ScreenRectOf(*Find("bg_night"));
  ASSERT_TRUE(sky);
  // The sky is held to the exact screen edges, without the half pixel that ExpectCovered allows,
  // and its proportions are not looked at.
  EXPECT_LE(sky->x, 0) << shape << ": the night covers the screen";
  EXPECT_GE(sky->x + sky->width, static_cast<float>(engine::Screen::width())) << shape;
  EXPECT_LE(sky->y, 0) << shape;
  EXPECT_GE(sky->y + sky->height, static_cast<float>(engine::Screen::height())) << shape;
  testing_support::Shoot("fit-" + shape + "-break");
}

INSTANTIATE_TEST_SUITE_P(Shapes, GrownUpsShapeTest, ::testing::ValuesIn(kScreens),
                         [](const auto& screen) { return std::string(screen.param.name); });

// The expected x is -90 less the shift away from a covered edge, in canvas units: a bar of 126
// shifts by 63, giving -153. The width follows from the scale: 2400 pixels at 720 units per 1080
// pixels make 1600 units.
struct MenuShape {
  const char* device;  // "" for the desktop
  float settingsX;     // the settings button's anchored x (-90 without a shift)
  float canvasWidth;   // canvas units across the screen
};

class MenuShapeTest : public testing_support::GameTest,
                      public ::testing::WithParamInterface<MenuShape> {
 protected:
  MenuShapeTest() {
    if (*GetParam().device) options.extra = {"--device", GetParam().device};
  }
};

TEST_P(MenuShapeTest, EdgeButtonsClearTheCoveredEdgeAndTheWholeRowShows) {
  LoadScene("MainScene");
  Step();
  const auto* info = Find("infoBtn")->GetComponent<engine::RectTransform>();
  // The position must match to floating-point precision, so a shift that is off by a single unit
  // fails.
  EXPECT_FLOAT_EQ(info->anchoredPosition().x, GetParam().settingsX);
  EXPECT_FLOAT_EQ(info->anchoredPosition().y, -90) << "only the x position moves";

  const auto* canvas = Find("Canvas")->GetComponent<engine::RectTransform>();
  const engine::Rect area = canvas->rect();
  EXPECT_NEAR(area.width, GetParam().canvasWidth, 0.5f);
  // The game buttons lie wholly inside the canvas.
  for (const char* button : {"pizzaBtn", "runBtn", "sliceBtn"}) {
    const auto* rect = Find(button)->GetComponent<engine::RectTransform>();
    // Reads the position as the distance of the button's middle from the canvas's middle. On a
    // canvas 1560 wide, a button at -500 and 300 wide reaches 650, within the 780 of one half.
    // Buttons anchored to an edge would need another sum.
    EXPECT_LE(std::abs(rect->anchoredPosition().x) + rect->sizeDelta.x / 2, area.width / 2)
        << button;
  }
  // The backdrop covers the canvas with the picture's own proportions.
  const auto* bg = Find("bg")->GetComponent<engine::RectTransform>();
  const engine::Rect drawn = bg->rect();
  // The backdrop may be larger than the canvas but not smaller, apart from half a unit of
  // rounding. On a canvas of 1600 x 720 it must be at least 1600 wide, and its 1560 x 720
  // proportions then make it about 738 high, so a little is cropped.
  EXPECT_GE(drawn.width + 0.5f, area.width);
  EXPECT_GE(drawn.height + 0.5f, area.height);
  EXPECT_NEAR(drawn.width / drawn.height, 1560.0f / 720.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, MenuShapeTest,
    ::testing::Values(MenuShape{"", -90, 1560},
                      // navigation bar 126 (shift 63) beats the cut-out's 110 / 4
                      MenuShape{"ko_phone", -153, 2340 * 720 / 1080.0f},
                      MenuShape{"en_phone", -121, 2400 * 720 / 1080.0f},
                      // 16:10 and 4:3 tablets scale by width; a hidden bar moves nothing
                      MenuShape{"ko_tablet", -90, 1560}, MenuShape{"ko_tablet_4x3", -138, 1560}),
    [](const auto& shape) {
      // The desktop's device name is empty, which googletest does not accept as a test name, so a
      // word takes its place.
      return *shape.param.device ? std::string(shape.param.device) : "desktop";
    });

class BackgroundTest : public testing_support::GameTest {};

TEST_F(BackgroundTest, TheFirstStaysAcrossScenesAndALaterOneRemovesItself) {
  LoadScene(testing_support::kEmptyScene);
  engine::GameObject* first = engine::GameObject::Create("sky");
  first->AddComponent<Background>();
  Step();
  // A Ref and not the plain pointer, because the object may be destroyed during the scene load:
  // the Ref then answers null, while the plain pointer would be left dangling.
  engine::Ref<engine::GameObject> kept = first;
  LoadScene(testing_support::kEmptyScene);
  Step();
  ASSERT_NE(kept.get(), nullptr) << "the first background survives the scene load";
  engine::Ref<engine::GameObject> second = engine::GameObject::Create("sky");
  second->AddComponent<Background>();
  // The second object is given two frames to find the first and remove itself. Its Ref must then
  // be null, while the first stays alive and remains the shared instance.
  Step(2);
  EXPECT_EQ(second.get(), nullptr);
  EXPECT_NE(kept.get(), nullptr);
  EXPECT_EQ(Background::instance().get(), kept->GetComponent<Background>());
}

class DocumentLinkTest : public testing_support::GameTest {};

TEST_F(DocumentLinkTest, EachDocumentNameInTheSettingsIsUnderlinedAcrossItsWidth) {
  LoadScene("MainScene");
  Step();
  TapObject("infoBtn");
  Step(2);
  for (const char* link : {"txt_policy", "txt_license", "txt_terms"}) {
    const auto* text = Find(link)->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << link;
    ASSERT_FALSE(text->text.empty()) << link;
    // Each document name has an underline object of its own by the same name, so the search is
    // limited to the link.
    const auto* underline = Find("underline", link)->GetComponent<engine::Text>();
    ASSERT_NE(underline, nullptr) << link;
    const float wanted = engine::TextMetrics::PreferredWidth(*text);
    const float drawn = engine::TextMetrics::PreferredWidth(*underline);
    // The line is a row of underscores, and any other character would show as text below the name.
    // An empty string passes this check but fails the width check that follows.
    EXPECT_EQ(underline->text.find_first_not_of('_'), std::string::npos) << link;
    // Whole underscores seldom add up to the exact width, so one underscore of difference is
    // allowed. For a name 123 wide and underscores 10 wide, both 12 of them (120) and 13 (130)
    // pass, while 11 (110) do not.
    EXPECT_NEAR(drawn, wanted, engine::TextMetrics::PreferredWidth("_", text->fontSize, true))
        << link << ": " << text->text;
    const float box = Find(link)->GetComponent<engine::RectTransform>()->rect().width;
    // A name wider than its box would wrap, and a single row of underscores would no longer match
    // it.
    EXPECT_LE(wanted, box) << link << " stays on one line";
  }
}

}  // namespace
