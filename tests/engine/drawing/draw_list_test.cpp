// What a frame draws and where: the order of world pictures and canvases, and the screen
// corners of rotated, flipped, filled and aspect-kept pictures and of texts.
#include "engine/drawing/draw_list.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::Color;
using engine::DrawList;
using engine::DrawQuad;
using engine::DrawText;
using engine::GameObject;
using engine::Vec2;

// Only path, width and height are filled in; no picture file is read here. Names() reads the path
// back, so the name given here is what an order check sees.
std::shared_ptr<engine::Sprite> MakeSprite(const std::string& name, int width = 100,
                                           int height = 100) {
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = name;
  sprite->width = width;
  sprite->height = height;
  return sprite;
}

// The object and its sprite share one name, so an entry of Names() points straight to the object
// that drew it.
GameObject* MakeWorldSprite(const std::string& name, int sortingOrder,
                            GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  renderer->sprite = MakeSprite(name);
  renderer->sortingOrder = sortingOrder;
  return o;
}

GameObject* MakeCanvas(const std::string& name, int sortingOrder, GameObject* parent = nullptr) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>();
  o->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return o;
}

// Anchored at the middle of its parent: position is the offset of the rectangle's centre from the
// parent's centre, with y upwards. On a 1560 x 720 screen {10, 20} directly under a canvas puts
// the centre at (790, 380).
GameObject* MakeRect(const std::string& name, GameObject* parent, Vec2 position = {0, 0},
                     Vec2 size = {100, 100}) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
  return o;
}

// The picture stays 100 x 100 pixels whatever the size of the rectangle, so a rectangle of another
// shape stretches it unless preserveAspect is set.
engine::Image* MakeImage(const std::string& name, GameObject* parent, Vec2 position = {0, 0},
                         Vec2 size = {100, 100}) {
  auto* image = MakeRect(name, parent, position, size)->AddComponent<engine::Image>();
  image->sprite = MakeSprite(name);
  return image;
}

engine::Camera* MakeMainCamera(Color background) {
  GameObject* o = GameObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetLocalPosition({0, 0, -10});
  auto* camera = o->AddComponent<engine::Camera>();
  // This is half the height of the view in units: 720 / (2 * 3.6) = 100.
  camera->orthographicSize = 3.6f;  // 100 pixels a unit on a 720-pixel-high screen
  camera->backgroundColor = background;
  return camera;
}

// Each command by the name of its picture, or by its text.
std::vector<std::string> Names(const DrawList& list) {
  std::vector<std::string> out;
  for (const auto& command : list.commands) {
    // get_if gives null for a text command, which then goes to the else branch. A quad without a
    // sprite is listed as "(colour)", also when it takes its picture from a pixel source.
    if (const auto* quad = std::get_if<DrawQuad>(&command))
      out.push_back(quad->sprite ? quad->sprite->path : "(colour)");
    else
      out.push_back(std::get<DrawText>(command).text);
  }
  return out;
}

// The result points into the list, so a list that is read again later needs a name of its own; a
// temporary lasts only to the end of its statement. With an empty list at(0) throws after the
// failed count, which ends the test instead of reading past the end.
const DrawQuad& OnlyQuad(const DrawList& list) {
  EXPECT_EQ(list.commands.size(), 1u);
  return std::get<DrawQuad>(list.commands.at(0));
}

// Corners run bottom-left, top-left, top-right, bottom-right for an unrotated picture, in pixels
// with y upwards. The tolerance of a hundredth of a pixel absorbs float rounding in the
// transforms.
void ExpectCorners(const engine::Quad& actual, const engine::Quad& expected) {
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 0.01f) << "corner " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 0.01f) << "corner " << i;
  }
}

// Component and pixel source in one, so that the source belongs to a game object and goes away
// when that object is destroyed.
class Pixels : public engine::Component, public engine::PixelSource {
 public:
  [[nodiscard]] const std::uint8_t* PixelData() const override { return data.data(); }
  [[nodiscard]] int PixelWidth() const override { return 2; }
  [[nodiscard]] int PixelHeight() const override { return 1; }
  [[nodiscard]] std::uint64_t PixelVersion() const override { return 1; }
  // Four bytes for each of the 2 x 1 pixels. PixelData() hands out a pointer into this vector, so
  // resizing it would leave earlier pointers dangling.
  std::vector<std::uint8_t> data = std::vector<std::uint8_t>(8, 255);
};

class DrawListTest : public testing_support::GameTest {
 protected:
  // Starts from an empty list and reads the world as it stands, without running a frame first.
  // Changes made between two calls therefore show up in the second list.
  DrawList Build() {
    DrawList list;
    engine::BuildDrawList(game().world(), list);
    return list;
  }
};

// Objects are made out of drawing order on purpose: "front" comes first but has order 2, and
// "back" comes last of the visible ones but has order -1. Parent and child share order 0, where
// the hierarchy decides and the parent is drawn beneath its child.
TEST_F(DrawListTest, WorldThenCanvasesInSortingAndHierarchyOrderSkippingWhatIsHidden) {
  MakeMainCamera({0.2f, 0.4f, 0.6f, 1});
  MakeWorldSprite("front", 2);
  GameObject* parent = MakeWorldSprite("parent", 0);
  MakeWorldSprite("child", 0, parent);
  MakeWorldSprite("back", -1);
  MakeWorldSprite("switchedOff", 0)->GetComponent<engine::SpriteRenderer>()->SetEnabled(false);
  MakeWorldSprite("inactive", 5)->SetActive(false);

  // Made before "base" but drawn after it, since 5 is above 0: sorting order wins over creation
  // order between canvases.
  GameObject* top = MakeCanvas("top", 5);
  MakeImage("popup", top);
  GameObject* base = MakeCanvas("base", 0);
  MakeImage("bg", base);
  GameObject* panel = &MakeImage("panel", base)->gameObject();
  MakeImage("button", panel);
  MakeRect("label", base)->AddComponent<engine::Text>()->text = "label";
  // Full transparency drops the picture from the list altogether, so "clear" must be missing from
  // the names below.
  MakeImage("clear", base)->color.a = 0;
  GameObject* hidden = &MakeImage("hidden", base)->gameObject();
  MakeImage("insideHidden", hidden);
  // Switching off the parent also takes "insideHidden" out, although that object was not switched
  // off itself.
  hidden->SetActive(false);
  // A canvas inside a canvas is sorted by its own order, not drawn at its place in the parent.
  // With order 10 its picture comes after "popup" (5), while "last", a later sibling in "base", is
  // still drawn before both.
  GameObject* nested = MakeCanvas("nested", 10, base);
  MakeImage("nestedImage", nested);
  MakeImage("last", base);

  const DrawList list = Build();
  EXPECT_EQ(list.background, (Color{0.2f, 0.4f, 0.6f, 1}));
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{"back", "parent", "child", "front", "bg", "panel", "button",
                                      "label", "last", "popup", "nestedImage"}));
}

TEST_F(DrawListTest, WorldPictureGoesThroughTheCameraRotatedScaledAndFlipped) {
  MakeMainCamera({0, 0, 0, 1});
  GameObject* o = MakeWorldSprite("wide", 0);
  auto* renderer = o->GetComponent<engine::SpriteRenderer>();
  renderer->sprite = MakeSprite("wide", 200, 100);  // 2 x 1 units at 100 pixels a unit
  // Flipping leaves the corners where they are and mirrors only the texture coordinates. v runs
  // downwards, so the bottom-left corner would have uv (0, 1) unflipped and gets (1, 1) here.
  renderer->flipX = true;
  renderer->color = {1, 0.5f, 0.25f, 0.5f};
  o->transform().SetLocalPosition({1, 0.5f, 0});
  o->transform().SetLocalEulerAngles({0, 0, 90});
  // Scale applies first, then rotation, then position. The second corner (-1, 0.5) becomes (-2,
  // 0.5), then (-0.5, -2), then (0.5, -1.5), which is pixel (830, 210).
  o->transform().SetLocalScale({2, 1, 1});

  const DrawList list = Build();
  const DrawQuad& quad = OnlyQuad(list);
  // Local corner (-1, -0.5) scaled to (-2, -0.5), turned a quarter anticlockwise to
  // (0.5, -2), moved to (1.5, -1.5): 100 pixels a unit from the screen centre (780, 360).
  ExpectCorners(quad.corners, {Vec2{930, 210}, Vec2{830, 210}, Vec2{830, 610}, Vec2{930, 610}});
  EXPECT_EQ(quad.uv[0], (Vec2{1, 1}));  // flipped: the left corners take the right edge
  EXPECT_EQ(quad.uv[2], (Vec2{0, 0}));
  EXPECT_EQ(quad.color, renderer->color);
}

TEST_F(DrawListTest, CanvasElementsAreScaledWithTheScreenFilledAndFaded) {
  engine::Screen::SetSize(3120, 1440);  // twice the reference height: canvas scale 2
  GameObject* canvas = MakeCanvas("canvas", 0);
  // As large as the canvas in its own units, so the group's centre is the screen's centre and the
  // gauge's offset counts from there.
  GameObject* group = MakeRect("group", canvas, {0, 0}, {1560, 720});
  group->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;
  engine::Image* gauge = MakeImage("gauge", group, {100, 50}, {200, 100});
  gauge->type = engine::Image::Type::Filled;
  // Filling cuts the quad and its texture coordinates together, so the visible part is not
  // squeezed: the right edge moves from 1960 to 1560 + 400 * 0.25 = 1660, and u ends at 0.25.
  gauge->fillAmount = 0.25f;
  gauge->color = {1, 1, 1, 0.8f};
  GameObject* label = MakeRect("label", canvas, {0, -100}, {300, 40});
  label->transform().SetLocalScale({1.5f, 1.5f, 1});
  auto* text = label->AddComponent<engine::Text>();
  text->text = "한국어";
  text->fontSize = 30;
  text->alignment = engine::Text::Align::Left;

  const DrawList list = Build();
  ASSERT_EQ(list.commands.size(), 2u);
  const auto& quad = std::get<DrawQuad>(list.commands[0]);
  // Centred at (1560 + 2 * 100, 720 + 2 * 50), 400 x 200 pixels, the left quarter shown.
  ExpectCorners(quad.corners, {Vec2{1560, 720}, Vec2{1560, 920}, Vec2{1660, 920}, Vec2{1660, 720}});
  EXPECT_FLOAT_EQ(quad.uv[2].x, 0.25f);
  EXPECT_FLOAT_EQ(quad.uv[0].x, 0);
  // The group's alpha multiplies the picture's own: 0.8 * 0.5 = 0.4.
  EXPECT_NEAR(quad.color.a, 0.4f, 1e-6f);

  const auto& drawn = std::get<DrawText>(list.commands[1]);
  EXPECT_EQ(drawn.text, "한국어");
  // The canvas scale goes into the letter size, 30 * 2 = 60, while the label's own scale of 1.5 is
  // passed on separately. Whoever draws the text has to apply both.
  EXPECT_FLOAT_EQ(drawn.pixelSize, 60);
  EXPECT_FLOAT_EQ(drawn.scale, 1.5f);
  EXPECT_EQ(drawn.alignment, engine::Text::Align::Left);
  // 300 x 40 scaled by 1.5 on the canvas, by 2 on the screen, centred 200 pixels low.
  ExpectCorners(drawn.corners,
                {Vec2{1110, 460}, Vec2{1110, 580}, Vec2{2010, 580}, Vec2{2010, 460}});
}

TEST_F(DrawListTest, PicturesMadeAtRunTimeAreDrawnWhileTheirSourceLives) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  auto* source = MakeRect("canvasPixels", canvas)->AddComponent<Pixels>();
  GameObject* layer = MakeRect("layer", canvas, {10, 20}, {200, 100});
  auto* raw = layer->AddComponent<engine::RawImage>();
  raw->source = source;
  raw->color = {1, 1, 1, 0.5f};

  const DrawList list = Build();
  const DrawQuad& quad = OnlyQuad(list);
  EXPECT_EQ(quad.pixels, source);
  EXPECT_EQ(quad.pixelsId, source->objectId());
  EXPECT_EQ(quad.sprite, nullptr);
  EXPECT_FLOAT_EQ(quad.color.a, 0.5f);
  ExpectCorners(quad.corners, {Vec2{690, 330}, Vec2{690, 430}, Vec2{890, 430}, Vec2{890, 330}});

  // The list built above still holds the old pointer after this, so only a newly built one may be
  // examined. The layer with the RawImage stays alive; just its source is gone.
  game().world().Destroy(&source->gameObject());
  Step();
  EXPECT_TRUE(Build().commands.empty()) << "no source, nothing to show";
}

TEST_F(DrawListTest, PreserveAspectFitsThePictureInsideItsRectangle) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  engine::Image* image = MakeImage("square", canvas, {0, 0}, {300, 100});
  // The 100 x 100 picture fits the 300 x 100 rectangle at scale min(3, 1) = 1, centred, so 100
  // pixels stay free on either side.
  image->preserveAspect = true;
  ExpectCorners(OnlyQuad(Build()).corners,
                {Vec2{730, 310}, Vec2{730, 410}, Vec2{830, 410}, Vec2{830, 310}});

  image->sprite = nullptr;  // a plain colour rectangle has no shape to keep
  ExpectCorners(OnlyQuad(Build()).corners,
                {Vec2{630, 310}, Vec2{630, 410}, Vec2{930, 410}, Vec2{930, 310}});
}

TEST_F(DrawListTest, CanvasLayoutFollowsTheScreenWhenItChanges) {
  GameObject* canvas = MakeCanvas("canvas", 0);
  GameObject* corner = GameObject::Create("corner", canvas);
  // Anchored to the bottom-right corner of the canvas. A centre 50 units in from both edges and a
  // size of 100 make the rectangle touch both edges exactly.
  corner->AddComponent<engine::RectTransform>()->Place({1, 0}, {-50, 50}, {100, 100});
  corner->AddComponent<engine::Image>();
  EXPECT_NEAR(OnlyQuad(Build()).corners[3].x, 1560, 0.01f);

  engine::Screen::SetSize(1920, 720);  // a wider window: the corner stays in the corner
  const DrawList list = Build();
  // Corner 3 is the bottom-right one and corner 0 the bottom-left. The height is still 720, so the
  // canvas scale stays 1 and only the right edge moves.
  const DrawQuad& moved = OnlyQuad(list);
  EXPECT_NEAR(moved.corners[3].x, 1920, 0.01f);
  EXPECT_NEAR(moved.corners[0].y, 0, 0.01f);
  EXPECT_EQ(moved.sprite, nullptr);
}

}  // namespace
