// One rule for every screen shape: the 1560 x 720 reference fits whole inside the screen,
// a cover layer covers the screen with its picture's proportions, an element held to an
// edge keeps its distance to that edge of the safe area, and a camera laid out for a wide
// screen keeps the reference's width in view on a narrower one.
#include "engine/ui/screen_fit.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/cover_layer.hpp"
#include "engine/ui/edge_anchor.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

struct Shape {
  const char* name;
  int width, height;
};

// A 20:9 phone, the reference itself, 16:10 and 4:3 tablets, a 4K desktop, a very wide
// desktop window and an upright phone.
constexpr Shape kShapes[] = {{"phone", 2400, 1080},     {"reference", 1560, 720},
                             {"tablet", 2560, 1600},    {"tablet4x3", 2048, 1536},
                             {"desktop4k", 3840, 2160}, {"ultrawide", 3840, 1080},
                             {"upright", 1080, 2400}};

class ScreenFitTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    LoadScene(testing_support::kEmptyScene);
    canvasObject = game().world().FindByName("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    canvas = canvasObject->GetComponent<engine::Canvas>();
  }

  void UseScreen(const Shape& shape, Rect safeArea = {}) {
    engine::Screen::SetSize(shape.width, shape.height);
    engine::Screen::SetSafeArea(safeArea);
    canvas->Refresh();
  }

  GameObject* Element(const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, canvasObject);
    o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
    o->AddComponent<engine::Image>();
    return o;
  }

  GameObject* canvasObject = nullptr;
  engine::Canvas* canvas = nullptr;
};

TEST_F(ScreenFitTest, TheReferenceFitsWholeAndTheScaleIsTheSmallerFactor) {
  // Elements at the reference's four corners: on every shape all four are on the screen,
  // and on the reference's own long side they touch its edges.
  GameObject* corners[] = {Element("lb", {0.5f, 0.5f}, {-760, -340}, {40, 40}),
                           Element("rt", {0.5f, 0.5f}, {760, 340}, {40, 40})};
  for (const Shape& shape : kShapes) {
    UseScreen(shape);
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    const float expected = std::min(w / 1560, h / 720);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), expected) << shape.name;
    EXPECT_FLOAT_EQ(engine::FitScale({1560, 720}, {w, h}), expected) << shape.name;
    for (GameObject* corner : corners) {
      const auto rect = engine::ScreenRectOf(*corner);
      ASSERT_TRUE(rect);
      EXPECT_GE(rect->x, -0.01f) << shape.name << " " << corner->name();
      EXPECT_GE(rect->y, -0.01f) << shape.name << " " << corner->name();
      EXPECT_LE(rect->x + rect->width, w + 0.01f) << shape.name << " " << corner->name();
      EXPECT_LE(rect->y + rect->height, h + 0.01f) << shape.name << " " << corner->name();
      EXPECT_NEAR(rect->width, 40 * expected, 0.01f) << shape.name;
    }
  }
  // The blend stays for a layout that asks for it: by height, a 4:3 screen loses the sides.
  canvas->scaleMode = engine::Canvas::ScaleMode::MatchWidthOrHeight;
  canvas->matchWidthOrHeight = 1;
  UseScreen({"tablet4x3", 2048, 1536});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1536.0f / 720);
  EXPECT_FLOAT_EQ(engine::FitScale({0, 720}, {2048, 1536}), 1) << "an empty reference";
}

TEST_F(ScreenFitTest, ACoverLayerCoversTheScreenWithItsOwnProportionsAsTheScreenChanges) {
  GameObject* bg = GameObject::Create("bg", canvasObject);
  bg->AddComponent<engine::RectTransform>()->Stretch();
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->width = 1560;
  sprite->height = 720;
  bg->AddComponent<engine::Image>()->sprite = sprite;
  bg->AddComponent<engine::CoverLayer>()->Fit();
  // A nested cover with proportions of its own, over a parent that is not the screen.
  GameObject* panel = Element("panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
  GameObject* inner = GameObject::Create("inner", panel);
  inner->AddComponent<engine::RectTransform>()->Stretch();
  inner->AddComponent<engine::CoverLayer>()->proportions = {2, 1};
  inner->GetComponent<engine::CoverLayer>()->Fit();

  for (const Shape& shape : kShapes) {
    UseScreen(shape);  // the canvas fits its covers again; nothing else is called
    const auto drawn = engine::ScreenRectOf(*bg);
    ASSERT_TRUE(drawn);
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    EXPECT_LE(drawn->x, 0.01f) << shape.name;
    EXPECT_LE(drawn->y, 0.01f) << shape.name;
    EXPECT_GE(drawn->x + drawn->width, w - 0.01f) << shape.name;
    EXPECT_GE(drawn->y + drawn->height, h - 0.01f) << shape.name;
    EXPECT_NEAR(drawn->width / drawn->height, 1560.0f / 720, 1e-3f) << shape.name;
    // It only ever crops: one side meets the screen exactly.
    EXPECT_TRUE(std::abs(drawn->width - w) < 0.5f || std::abs(drawn->height - h) < 0.5f)
        << shape.name;
    const Rect in = inner->GetComponent<engine::RectTransform>()->rect();
    EXPECT_FLOAT_EQ(in.width, 800) << shape.name;
    EXPECT_FLOAT_EQ(in.height, 400) << shape.name;
  }
}

TEST_F(ScreenFitTest, AnEdgeAnchorKeepsItsDistanceToTheSafeAreaEdge) {
  GameObject* home = Element("home", {0, 1}, {90, -90}, {130, 130});
  GameObject* check = Element("check", {1, 0}, {-110, 110}, {160, 160});
  GameObject* title = Element("title", {0.5f, 1}, {0, -80}, {400, 80});
  GameObject* middle = Element("middle", {0.5f, 0.5f}, {100, 0}, {80, 80});
  for (GameObject* o : {home, check, title, middle}) o->AddComponent<engine::EdgeAnchor>()->Hold();

  // A phone with a cut-out of 120 px at the left and 60 px off the top (pixels, bottom-left
  // origin), then a tablet without, then the phone again: each time, placed afresh.
  const Shape phone{"phone", 2400, 1080};
  const Rect cutOut{120, 0, 2280, 1020};
  for (const auto& [shape, safe] :
       {std::pair{phone, cutOut}, std::pair{Shape{"tablet4x3", 2048, 1536}, Rect{}},
        std::pair{phone, cutOut}}) {
    UseScreen(shape, safe);
    const float s = canvas->scaleFactor();
    const Rect area = engine::Screen::safeArea();
    const float h = static_cast<float>(shape.height);
    const float safeTop = h - (area.y + area.height);  // top-left pixels of the safe top
    const auto homeAt = engine::ScreenRectOf(*home)->Center();
    EXPECT_NEAR(homeAt.x, area.x + 90 * s, 0.01f) << shape.name;
    EXPECT_NEAR(homeAt.y, safeTop + 90 * s, 0.01f) << shape.name;
    const auto checkAt = engine::ScreenRectOf(*check)->Center();
    EXPECT_NEAR(checkAt.x, area.x + area.width - 110 * s, 0.01f) << shape.name;
    EXPECT_NEAR(checkAt.y, h - area.y - 110 * s, 0.01f) << shape.name;
    // A top-centred title moves down only; a centred element stays where the layout put it.
    const auto titleAt = engine::ScreenRectOf(*title)->Center();
    EXPECT_NEAR(titleAt.x, static_cast<float>(shape.width) / 2, 0.01f) << shape.name;
    EXPECT_NEAR(titleAt.y, safeTop + 80 * s, 0.01f) << shape.name;
    const auto middleAt = engine::ScreenRectOf(*middle)->Center();
    EXPECT_NEAR(middleAt.x, static_cast<float>(shape.width) / 2 + 100 * s, 0.01f) << shape.name;
  }

  // An edge the device covers further (a navigation bar) counts where it is the larger.
  auto* anchor = check->GetComponent<engine::EdgeAnchor>();
  anchor->covered.right = 48;
  anchor->Refresh();
  EXPECT_FLOAT_EQ(check->GetComponent<engine::RectTransform>()->anchoredPosition().x, -158);
  anchor->covered.right = 0;
  home->GetComponent<engine::EdgeAnchor>()->covered.left = 10;  // less than the cut-out's 80
  home->GetComponent<engine::EdgeAnchor>()->Refresh();
  EXPECT_FLOAT_EQ(home->GetComponent<engine::RectTransform>()->anchoredPosition().x, 90 + 80);
}

TEST(SafeInsets, WhatEachEdgeLosesInCanvasUnits) {
  const engine::EdgeInsets phone = engine::SafeInsets({120, 30, 2200, 990}, {2400, 1080}, 1.5f);
  EXPECT_FLOAT_EQ(phone.left, 80);
  EXPECT_FLOAT_EQ(phone.right, 80 / 1.5f);
  EXPECT_FLOAT_EQ(phone.bottom, 20);
  EXPECT_FLOAT_EQ(phone.top, 40);
  // A safe area reaching past the screen, an empty one, and no scale lose nothing.
  EXPECT_EQ(engine::SafeInsets({-10, -10, 3000, 2000}, {2400, 1080}, 1.5f), engine::EdgeInsets{});
  EXPECT_EQ(engine::SafeInsets({}, {2400, 1080}, 1.5f), engine::EdgeInsets{});
  EXPECT_EQ(engine::SafeInsets({10, 0, 100, 100}, {2400, 1080}, 0), engine::EdgeInsets{});
}

TEST_F(ScreenFitTest, ACameraLaidOutForAWideScreenKeepsItsWidthInViewOnANarrowerOne) {
  GameObject* o = GameObject::Create("view");
  auto* camera = o->AddComponent<engine::Camera>();
  camera->orthographicSize = 8;
  camera->referenceAspect = 1560.0f / 720;
  auto* eye = GameObject::Create("eye")->AddComponent<engine::Camera>();
  eye->gameObject().transform().SetLocalPosition({0, 0, -10});
  eye->orthographic = false;
  eye->fieldOfView = 40;
  eye->referenceAspect = 1560.0f / 720;
  const float halfWidth = 8 * 1560.0f / 720;  // the world's half width on the reference
  for (const Shape& shape : kShapes) {
    engine::Screen::SetSize(shape.width, shape.height);
    const float w = static_cast<float>(shape.width), h = static_cast<float>(shape.height);
    const float edge = camera->WorldToScreenPoint({halfWidth, 0, 0}).x;
    const float top = camera->WorldToScreenPoint({0, 8, 0}).y;
    if (w / h < camera->referenceAspect) {
      EXPECT_NEAR(edge, w, 0.5f) << shape.name << ": the reference's width just fits";
      EXPECT_GT(top, h / 2) << shape.name;
      EXPECT_LT(top, h) << shape.name << ": the extra is shown above";
    } else {
      EXPECT_NEAR(top, h, 0.5f) << shape.name << ": a wide screen keeps the laid-out height";
      EXPECT_LE(edge, w + 0.5f) << shape.name;
    }
    // The perspective view widens by the same rule, and a ray still meets its own pixel.
    const float seen =
        eye->WorldToScreenPoint(
               {10 * std::tan(20 * engine::kDeg2Rad) * camera->referenceAspect, 0, 0})
            .x;
    EXPECT_LE(seen, w + 0.5f) << shape.name;
    const engine::Ray ray = eye->ScreenPointToRay({w * 0.9f, h * 0.2f});
    const engine::Vec3 hit = ray.origin + ray.direction * (10 / ray.direction.z);
    const engine::Vec3 back = eye->WorldToScreenPoint(hit);
    EXPECT_NEAR(back.x, w * 0.9f, 0.5f) << shape.name;
    EXPECT_NEAR(back.y, h * 0.2f, 0.5f) << shape.name;
  }
}

}  // namespace
