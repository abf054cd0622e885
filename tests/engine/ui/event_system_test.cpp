// Taps, drags and sliders through the event system, and where canvas elements land on
// screens of other sizes.
#include "engine/ui/event_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/world.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "tests/engine/core/hook_probe.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::Button;
using engine::GameObject;
using engine::PointerEventData;
using engine::Vec2;
using engine_test::Journal;
using engine_test::Take;

// A picture that takes touches, placed on a canvas as the scene builders place them.
GameObject* MakeElement(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position,
                        Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  o->AddComponent<engine::Image>();
  return o;
}

Button* MakeButton(const std::string& name, GameObject* parent, Journal& journal,
                   Vec2 position = {0, 0}, Vec2 size = {200, 100}) {
  auto* button = MakeElement(name, parent, {0.5f, 0.5f}, position, size)->AddComponent<Button>();
  button->onClick.AddListener([&journal, name] { journal.push_back("clicked " + name); });
  return button;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return o;
}

std::string Where(Vec2 p) {
  return "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) +
         ")";
}

class DragProbe : public engine::Component,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  explicit DragProbe(Journal& journal) : journal_(journal) {}
  void OnBeginDrag(const PointerEventData& e) override {
    journal_.push_back("begin drag " + Where(e.position) + " pressed at " + Where(e.pressPosition));
  }
  void OnDrag(const PointerEventData& e) override {
    journal_.push_back("drag " + Where(e.position) + " by " + Where(e.delta));
  }
  void OnEndDrag(const PointerEventData& e) override {
    journal_.push_back("end drag " + Where(e.position));
  }

 private:
  Journal& journal_;
};

class EventSystemTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    canvas = game().world().FindByName("Canvas");
    ASSERT_NE(canvas, nullptr);
  }

  // The middle of the 1560 x 720 screen, in top-left pixels.
  static constexpr Vec2 kCentre{780, 360};

  GameObject* canvas = nullptr;
  Journal journal;
};

TEST_F(EventSystemTest, TapClicksOnlyAButtonThatCanTakeIt) {
  struct Case {
    const char* name;
    std::function<void(Button&)> setUp;
    Journal expected;
  };
  const Case cases[] = {
      {"ready", [](Button&) {}, {"clicked Button"}},
      {"not interactable", [](Button& b) { b.SetInteractable(false); }, {}},
      {"locked by a group",
       [](Button& b) {
         b.gameObject().parent()->AddComponent<engine::CanvasGroup>()->interactable = false;
       },
       {}},
      {"switched off", [](Button& b) { b.SetEnabled(false); }, {}},
      {"hidden", [](Button& b) { b.gameObject().SetActive(false); }, {}},
      {"picture takes no touches",
       [](Button& b) { b.gameObject().GetComponent<engine::Image>()->raycastTarget = false; },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* panel = MakeElement("Panel", canvas, {0.5f, 0.5f}, {0, 0}, {600, 400});
    panel->GetComponent<engine::Image>()->raycastTarget = false;
    Button* button = MakeButton("Button", panel, journal);
    c.setUp(*button);
    game().Tap(kCentre);
    EXPECT_EQ(Take(journal), c.expected);
    game().world().Destroy(panel);
    Step();
  }
}

TEST_F(EventSystemTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  MakeButton("Left", canvas, journal, {-150, 0});
  MakeButton("Right", canvas, journal, {150, 0});
  const Vec2 left{630, 360}, right{930, 360}, empty{100, 100};

  const std::pair<Vec2, Vec2> strokes[] = {{left, right}, {empty, right}, {right, empty}};
  for (const auto& [from, to] : strokes) {
    game().Press(from);
    Step();
    game().Release(to);
    Step();
  }
  EXPECT_EQ(Take(journal), Journal{});
  game().Tap(right);
  game().Tap(left);
  EXPECT_EQ(Take(journal), (Journal{"clicked Right", "clicked Left"}));
}

TEST_F(EventSystemTest, TopmostElementTakesTheTap) {
  MakeButton("Under", canvas, journal);
  Button* over = MakeButton("Over", canvas, journal);  // a later sibling lies on top
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Over"});

  // A child lies on top of its parent; a group that does not block lets touches through.
  Button* inner = MakeButton("Inner", &over->gameObject(), journal, {0, 0}, {50, 50});
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Inner"});
  over->gameObject().AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Under"});
  over->gameObject().SetActive(false);
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Under"});
  EXPECT_FALSE(inner->gameObject().activeInHierarchy());

  // Canvases go by sorting order, not by creation order.
  MakeButton("Back", MakeCanvas("BackCanvas", -1), journal);
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Under"});
  GameObject* popup = MakeCanvas("Popup", 5);
  Button* popupButton = MakeButton("Popup Button", popup, journal, {0, 0}, {100, 50});
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Popup Button"});
  // Beside the popup's button, the canvas below still answers.
  game().Tap({kCentre.x + 70, kCentre.y});
  EXPECT_EQ(Take(journal), Journal{"clicked Under"});
  game().Tap({kCentre.x + 130, kCentre.y});
  EXPECT_EQ(Take(journal), Journal{});
  popupButton->gameObject().GetComponent<engine::Image>()->raycastTarget = false;
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Under"});

  // Of two canvases with the same order, the later one is drawn over and takes the tap.
  MakeButton("Second Popup Button", MakeCanvas("Second Popup", 5), journal, {0, 0}, {100, 50});
  popupButton->gameObject().GetComponent<engine::Image>()->raycastTarget = true;
  game().Tap(kCentre);
  EXPECT_EQ(Take(journal), Journal{"clicked Second Popup Button"});
}

TEST_F(EventSystemTest, PressThatTravelsPastTheThresholdBecomesADrag) {
  ASSERT_FLOAT_EQ(game().events().dragThreshold, 10);
  GameObject* dough = MakeElement("Dough", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400});
  dough->AddComponent<DragProbe>(journal);
  MakeButton("Topping", dough, journal, {0, 0}, {100, 100});

  // Bottom-left pixels in the events: y = 720 - top-left y.
  game().Press(kCentre);
  Step();
  game().Move({786, 360});  // 6 px: still a press
  Step();
  EXPECT_EQ(Take(journal), Journal{});
  game().Move({800, 360});
  Step();
  game().Move({820, 350});
  Step();
  game().Move({820, 350});  // no movement, no drag event
  Step();
  game().Release({820, 350});
  Step();
  // The drag took the press: the button under the finger gets no click.
  EXPECT_EQ(Take(journal),
            (Journal{"begin drag (800,360) pressed at (780,360)", "drag (800,360) by (14,0)",
                     "drag (820,370) by (20,10)", "end drag (820,370)"}));

  // A press that stays within the threshold is still a tap.
  game().Press(kCentre);
  Step();
  game().Move({785, 364});
  Step();
  game().Release({785, 364});
  Step();
  EXPECT_EQ(Take(journal), Journal{"clicked Topping"});
}

TEST_F(EventSystemTest, SliderFollowsTheFingerAndStaysWithinItsRange) {
  GameObject* track = MakeElement("Volume", canvas, {0.5f, 0.5f}, {0, 0}, {400, 40});
  GameObject* fill = MakeElement("Fill", track, {0, 0}, {0, 0}, {0, 0});
  auto* slider = track->AddComponent<engine::Slider>();
  slider->fillRect = fill->GetComponent<engine::RectTransform>();
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&changes](float v) { changes.push_back(v); });

  // The track runs from x 580 to x 980.
  game().Tap({680, 360});
  EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
  EXPECT_NEAR(fill->GetComponent<engine::RectTransform>()->anchorMax.x, 0.25f, 1e-4f);

  game().Press({880, 360});
  Step();
  EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
  game().Move({1400, 300});  // far past the end, and off the track
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 1);
  game().Move({10, 360});
  Step();
  EXPECT_FLOAT_EQ(slider->value(), 0);
  game().Release({10, 360});
  Step();
  ASSERT_EQ(changes.size(), 4u);
  EXPECT_FLOAT_EQ(changes.back(), 0);

  slider->SetValue(2);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  slider->SetValue(-1);
  EXPECT_FLOAT_EQ(slider->value(), 0);
  EXPECT_EQ(changes.size(), 6u);
  slider->SetValueWithoutNotify(0.5f);
  EXPECT_EQ(changes.size(), 6u);

  slider->SetInteractable(false);
  game().Tap({980, 360});
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

TEST_F(EventSystemTest, ScreenRectanglesUseTheTopLeftCorner) {
  GameObject* badge = MakeElement("Badge", canvas, {0, 1}, {50, -30}, {60, 40});
  EXPECT_EQ(engine::ScreenRectOf(*badge), (engine::Rect{20, 10, 60, 40}));
  // A world object is placed through the main camera: 100 pixels to a unit, centred.
  GameObject* pan = GameObject::Create("Pan");
  pan->transform().SetPosition({1, -1, 0});
  EXPECT_EQ(engine::ScreenRectOf(*pan), (engine::Rect{880, 460, 0, 0}));
}

// Screens of other shapes: the whole 1560 x 720 reference fits inside the screen, and
// anchored elements keep to their corner.
class ScreenSizeTest : public EventSystemTest, public testing::WithParamInterface<const char*> {
 protected:
  ScreenSizeTest() {
    const auto parsed = engine::LaunchOptions::Parse({"--screen", GetParam()});
    EXPECT_TRUE(parsed) << parsed.error;
    if (parsed) options = *parsed.value;
  }

  // Expects the rectangle of a 120 x 80 element whose centre sits 100 reference pixels
  // from the right and bottom edges, on a screen of this size.
  static float FitScale(float width, float height) { return std::min(width / 1560, height / 720); }
  static void ExpectAtBottomRight(const GameObject& o, float width, float height) {
    const float s = FitScale(width, height);
    const auto rect = engine::ScreenRectOf(o);
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->Center().x, width - 100 * s, 0.01f);
    EXPECT_NEAR(rect->Center().y, height - 100 * s, 0.01f);
    EXPECT_NEAR(rect->width, 120 * s, 0.01f);
    EXPECT_NEAR(rect->height, 80 * s, 0.01f);
  }
};

TEST_P(ScreenSizeTest, ButtonAnchoredBottomRightStaysThereAndTakesTaps) {
  const float width = static_cast<float>(options.screenWidth);
  const float height = static_cast<float>(options.screenHeight);
  ASSERT_EQ(engine::Screen::width(), options.screenWidth);
  const float scale = FitScale(width, height);
  EXPECT_FLOAT_EQ(canvas->GetComponent<engine::Canvas>()->scaleFactor(), scale);

  GameObject* next = MakeElement("Next", canvas, {1, 0}, {-100, 100}, {120, 80});
  next->AddComponent<Button>()->onClick.AddListener([this] { journal.push_back("next"); });
  GameObject* back = MakeElement("Back", canvas, {0, 1}, {100, -100}, {120, 80});
  ExpectAtBottomRight(*next, width, height);
  const auto backRect = engine::ScreenRectOf(*back);
  ASSERT_TRUE(backRect);
  EXPECT_NEAR(backRect->Center().x, 100 * scale, 0.01f);
  EXPECT_NEAR(backRect->Center().y, 100 * scale, 0.01f);

  game().Tap(engine::ScreenRectOf(*next)->Center());
  game().Tap({width - 1, height - 1});  // the corner itself is outside the button
  EXPECT_EQ(Take(journal), Journal{"next"});

  // The screen turns into another shape while the scene is up.
  engine::Screen::SetSize(1920, 1080);
  ExpectAtBottomRight(*next, 1920, 1080);
  game().Tap(engine::ScreenRectOf(*next)->Center());
  EXPECT_EQ(Take(journal), Journal{"next"});
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenSizeTest,
                         testing::Values("1560x720", "2340x1080", "1024x768"),
                         [](const testing::TestParamInfo<const char*>& screen) {
                           return "Screen" + std::string(screen.param);
                         });

TEST(ScreenPixels, TopLeftAndBottomLeftOriginsMirrorEachOther) {
  engine::Screen::SetSize(1560, 720);
  EXPECT_EQ(engine::FromTopLeft({10, 0}), (Vec2{10, 720}));
  EXPECT_EQ(engine::FromTopLeft({10, 700}), (Vec2{10, 20}));
  EXPECT_EQ(engine::ToTopLeft(engine::FromTopLeft({33, 44})), (Vec2{33, 44}));
}

}  // namespace
