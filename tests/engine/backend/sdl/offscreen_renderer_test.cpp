// Frames drawn off-screen with the software renderer: the camera's background, pictures
// from files (flipped, through the camera), colour rectangles, texts, textured 3D meshes
// through a perspective camera, and the PNG written.
#include "engine/backend/sdl/offscreen_renderer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/raw_image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/backend/sdl/picture_probe.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using testing_support::Picture;
using testing_support::Rgb;
using testing_support::ToRgb;

const Rgb kRed{255, 0, 0}, kBlue{0, 0, 255};

// A 20 x 10 picture: the left half red, the right half blue.
std::filesystem::path WriteHalvesPicture(const std::filesystem::path& folder) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
  SDL_FillRect(s, &left, 0xFFFF0000u);
  SDL_FillRect(s, &right, 0xFF0000FFu);
  const auto file = folder / "halves.png";
  EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  return file;
}

// A `width` x `height` picture whose every pixel differs from its neighbours (so that any
// change in scaling shows), fully opaque or with alpha rising from left to right.
std::filesystem::path WriteGradientPicture(const std::filesystem::path& folder, int width,
                                           int height, bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < width; ++x) {
      const Uint32 alpha = opaque ? 255u : static_cast<Uint32>(x * 255 / (width - 1));
      row[x] = alpha << 24 | static_cast<Uint32>((x * 7 + y * 3) % 256) << 16 |
               static_cast<Uint32>((x * x + y) % 256) << 8 | static_cast<Uint32>((y * 5) % 256);
    }
  }
  const auto file = folder / (opaque ? "opaque.png" : "see-through.png");
  EXPECT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(s);
  return file;
}

// A frame drawn, or the reason it was not as the failure's message.
testing::AssertionResult Drew(engine::sdl::OffscreenRenderer& renderer) {
  const engine::Done drawn = renderer.RenderFrame();
  if (drawn) return testing::AssertionSuccess();
  return testing::AssertionFailure() << drawn.error;
}

std::vector<Uint8> PixelsOf(const SDL_Surface* surface) {
  const auto* bytes = static_cast<const Uint8*>(surface->pixels);
  return {bytes, bytes + static_cast<std::ptrdiff_t>(surface->pitch) * surface->h};
}

// Two pixels, left and right, that the test repaints.
class TwoPixels : public engine::Component, public engine::PixelSource {
 public:
  void Paint(std::array<std::uint8_t, 4> left, std::array<std::uint8_t, 4> right) {
    std::copy(left.begin(), left.end(), data.begin());
    std::copy(right.begin(), right.end(), data.begin() + 4);
    ++version;
  }
  [[nodiscard]] const std::uint8_t* PixelData() const override { return data.data(); }
  [[nodiscard]] int PixelWidth() const override { return 2; }
  [[nodiscard]] int PixelHeight() const override { return 1; }
  [[nodiscard]] std::uint64_t PixelVersion() const override { return version; }
  std::array<std::uint8_t, 8> data{};
  std::uint64_t version = 0;
};

class OffscreenRendererTest : public testing_support::GameTest {
 protected:
  void BuildScene() {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition({0, 0, -10});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};

    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = "halves";
    sprite->file = WriteHalvesPicture(data.path());
    sprite->width = 20;
    sprite->height = 10;
    sprite->pixelsPerUnit = 10;  // 2 x 1 units: 200 x 100 pixels on screen
    GameObject* picture = GameObject::Create("picture");
    picture->transform().SetLocalPosition({-4, 0, 0});  // centred at (380, 360)
    flipped = picture->AddComponent<engine::SpriteRenderer>();
    flipped->sprite = sprite;
    flipped->flipX = true;

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    GameObject* panel = GameObject::Create("panel", canvas);
    panel->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {300, 0}, {400, 200});
    panel->AddComponent<engine::Image>()->color = {0.1f, 0.1f, 0.1f, 1};
    GameObject* label = GameObject::Create("label", panel);
    label->AddComponent<engine::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::Text>();
    text->text = "설정";
    text->fontSize = 80;
    text->color = {1, 1, 1, 1};
  }

  engine::Camera* camera = nullptr;
  engine::SpriteRenderer* flipped = nullptr;
};

TEST_F(OffscreenRendererTest, DrawsTheWorldPicturesAndCanvasOverTheBackground) {
  BuildScene();
  engine::sdl::OffscreenRenderer renderer;
  ASSERT_TRUE(Drew(renderer));
  auto frame = Picture::Of(renderer.surface());
  ASSERT_TRUE(frame);
  ASSERT_EQ(frame->width(), 1560);
  ASSERT_EQ(frame->height(), 720);

  EXPECT_TRUE(frame->At(20, 700).Near(ToRgb(0.2f, 0.4f, 0.6f))) << frame->At(20, 700);
  // Flipped: blue on the left, red on the right.
  EXPECT_TRUE(frame->At(310, 360).Near(kBlue)) << frame->At(310, 360);
  EXPECT_TRUE(frame->At(450, 360).Near(kRed)) << frame->At(450, 360);
  // The panel (880..1280 x 260..460), dark behind the white text in its middle.
  EXPECT_TRUE(frame->At(890, 270).Near(ToRgb(0.1f, 0.1f, 0.1f))) << frame->At(890, 270);
  int ink = 0;
  for (int x = 980; x < 1180; ++x)
    for (int y = 300; y < 420; ++y)
      if (frame->At(static_cast<float>(x), static_cast<float>(y)).Near({255, 255, 255}, 40)) ++ink;
  EXPECT_GT(ink, 500) << "the text left too few white pixels";
  EXPECT_LT(ink, 200 * 120 / 2) << "the text should be glyphs, not a white box";

  flipped->flipX = false;
  camera->transform().SetLocalPosition({-4, 0, -10});  // the picture moves to the centre
  ASSERT_TRUE(Drew(renderer));
  frame = Picture::Of(renderer.surface());
  EXPECT_TRUE(frame->At(730, 360).Near(kRed)) << frame->At(730, 360);
  EXPECT_TRUE(frame->At(830, 360).Near(kBlue)) << frame->At(830, 360);

  // A quarter turn anticlockwise stands it up: the left (red) half goes to the bottom.
  flipped->transform().SetLocalEulerAngles({0, 0, 90});
  ASSERT_TRUE(Drew(renderer));
  frame = Picture::Of(renderer.surface());
  EXPECT_TRUE(frame->At(780, 310).Near(kRed)) << frame->At(780, 310);
  EXPECT_TRUE(frame->At(780, 410).Near(kBlue)) << frame->At(780, 410);
  EXPECT_TRUE(frame->At(700, 360).Near(ToRgb(0.2f, 0.4f, 0.6f))) << "only 100 pixels wide now";
}

TEST_F(OffscreenRendererTest, MeshesDrawTheirPictureUnmirroredAndTheNearerOneCoversTheFarther) {
  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  eye->transform().SetLocalPosition({0, 0, -10});
  camera = eye->AddComponent<engine::Camera>();
  camera->orthographic = false;
  camera->fieldOfView = 40;
  camera->backgroundColor = {0.2f, 0.4f, 0.6f, 1};
  // Straight from the camera: full colour. The light is the run's, so the next test has
  // the default one again.
  engine::MeshRenderer::SetLightDirection({0, 0, 1});

  auto square = [](const char* name, float half, float z) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetLocalPosition({0, 0, z});
    auto* filter = o->AddComponent<engine::MeshFilter>();
    filter->mesh.vertices = {
        {-half, -half, 0}, {half, -half, 0}, {half, half, 0}, {-half, half, 0}};
    filter->mesh.normals.assign(4, {0, 0, -1});
    filter->mesh.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    filter->mesh.triangles = {0, 2, 1, 0, 3, 2};
    auto material = std::make_shared<engine::Material>();
    o->AddComponent<engine::MeshRenderer>()->material = material;
    return material;
  };
  auto halves = std::make_shared<engine::Sprite>();
  halves->path = "halves";
  halves->file = WriteHalvesPicture(data.path());
  halves->width = 20;
  halves->height = 10;
  square("picture", 2, 0)->texture = halves;           // 396 pixels wide round the middle
  square("in front", 0.3f, -5)->color = {0, 1, 0, 1};  // nearer, drawn over it

  engine::sdl::OffscreenRenderer renderer;
  ASSERT_TRUE(Drew(renderer));
  auto frame = Picture::Of(renderer.surface());
  ASSERT_TRUE(frame);
  EXPECT_TRUE(frame->At(640, 360).Near(kRed, 8)) << frame->At(640, 360);
  EXPECT_TRUE(frame->At(920, 360).Near(kBlue, 8)) << frame->At(920, 360);
  EXPECT_TRUE(frame->At(780, 360).Near({0, 255, 0}, 8)) << frame->At(780, 360);
  EXPECT_TRUE(frame->At(780, 600).Near(ToRgb(0.2f, 0.4f, 0.6f))) << frame->At(780, 600);
}

TEST_F(OffscreenRendererTest, PixelsMadeAtRunTimeShowAndFollowTheirChanges) {
  BuildScene();
  GameObject* canvas = game().world().FindByName("Canvas");
  auto* pixels = GameObject::Create("pixels", canvas)->AddComponent<TwoPixels>();
  pixels->Paint({255, 0, 0, 255}, {0, 0, 255, 0});  // red, and a clear pixel
  GameObject* layer = GameObject::Create("layer", canvas);
  layer->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {-500, 200}, {200, 100});
  layer->AddComponent<engine::RawImage>()->source = pixels;
  engine::sdl::OffscreenRenderer renderer;
  ASSERT_TRUE(Drew(renderer));
  auto frame = Picture::Of(renderer.surface());
  // The layer spans 180..380 x 510..610: red on the left, the background through the right.
  EXPECT_TRUE(frame->At(200, 560).Near(kRed)) << frame->At(200, 560);
  EXPECT_TRUE(frame->At(360, 560).Near(ToRgb(0.2f, 0.4f, 0.6f))) << frame->At(360, 560);

  pixels->Paint({0, 0, 255, 255}, {0, 0, 255, 255});
  ASSERT_TRUE(Drew(renderer));
  frame = Picture::Of(renderer.surface());
  EXPECT_TRUE(frame->At(200, 560).Near(kBlue)) << "a new version is uploaded again";
  EXPECT_TRUE(frame->At(360, 560).Near(kBlue)) << frame->At(360, 560);
}

// Pictures held at a smaller size are drawn from copies scaled once, to the same pixels;
// an opaque picture copied without blending looks as it did blended, and fading still blends.
TEST_F(OffscreenRendererTest, SteadySmallerPicturesAndOpaqueCopiesDrawTheSamePixels) {
  BuildScene();
  engine::SpriteRenderer* shown[2] = {};
  for (const bool opaque : {true, false}) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->file = WriteGradientPicture(data.path(), 240, 160, opaque);
    sprite->width = 240;
    sprite->height = 160;
    sprite->pixelsPerUnit = 149.3f;  // about 160.7 x 107.2 pixels on screen
    GameObject* object = GameObject::Create(opaque ? "opaque" : "see-through");
    // The see-through one half over the right edge: the part inside is the same.
    object->transform().SetLocalPosition({opaque ? 2.17f : 7.53f, -2.61f, 0});
    shown[opaque ? 0 : 1] = object->AddComponent<engine::SpriteRenderer>();
    shown[opaque ? 0 : 1]->sprite = sprite;
  }
  engine::sdl::OffscreenRenderer renderer;
  ASSERT_TRUE(Drew(renderer));
  EXPECT_EQ(renderer.drawer()->scaledCopies(), 0u) << "a size is copied once it holds";
  const std::vector<Uint8> scaledEveryFrame = PixelsOf(renderer.surface());
  for (int frame = 0; frame < 3; ++frame) ASSERT_TRUE(Drew(renderer));
  EXPECT_EQ(renderer.drawer()->scaledCopies(), 2u);
  EXPECT_TRUE(PixelsOf(renderer.surface()) == scaledEveryFrame) << "scaled copies differ";

  // At half alpha the opaque picture lets the background through.
  const auto opaqueCentre = Picture::Of(renderer.surface())->At(997, 99);
  shown[0]->color.a = 0.5f;
  ASSERT_TRUE(Drew(renderer));
  const Rgb background = ToRgb(0.2f, 0.4f, 0.6f);
  const Rgb faded = Picture::Of(renderer.surface())->At(997, 99);
  const Rgb halfway{(opaqueCentre.r + background.r) / 2, (opaqueCentre.g + background.g) / 2,
                    (opaqueCentre.b + background.b) / 2};
  EXPECT_TRUE(faded.Near(halfway, 3)) << faded << " against " << halfway;
  // Shrinking smoothly makes no copies; the copies of sizes no longer shown go in time.
  for (int frame = 0; frame < 130; ++frame) {
    shown[0]->transform().SetLocalScale({1 - 0.007f * static_cast<float>(frame), 1, 1});
    ASSERT_TRUE(Drew(renderer));
  }
  EXPECT_EQ(renderer.drawer()->scaledCopies(), 1u) << "only the steady picture keeps one";
}

// A picture larger than the screen (a backdrop covering a screen of another shape) is drawn
// only where it is seen, each of its pixels still where the whole picture puts it.
TEST_F(OffscreenRendererTest, APictureReachingPastEveryEdgeKeepsEachPixelInPlace) {
  BuildScene();
  constexpr int kW = 40, kH = 20;
  constexpr float kBlock = 60;  // screen pixels per picture pixel: 2400 x 1200 in all
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = "gradient";
  sprite->file = WriteGradientPicture(data.path(), kW, kH, true);
  sprite->width = kW;
  sprite->height = kH;
  GameObject* canvas = game().world().FindByName("Canvas");
  GameObject* cover = GameObject::Create("cover", canvas);
  const engine::Vec2 offset{17, -23};  // so that no edge cuts on a block's border
  cover->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, offset,
                                                      {kW * kBlock, kH * kBlock});
  cover->AddComponent<engine::Image>()->sprite = sprite;
  engine::sdl::OffscreenRenderer renderer;
  ASSERT_TRUE(Drew(renderer));
  auto frame = Picture::Of(renderer.surface());
  ASSERT_TRUE(frame);
  auto drawn = Picture::Load(sprite->file);
  ASSERT_TRUE(drawn);
  // The picture's left and bottom edges in screen pixels (bottom-left origin).
  const float left = 780 + offset.x - kW * kBlock / 2;
  const float bottom = 360 + offset.y - kH * kBlock / 2;
  int checked = 0;
  for (int px = 0; px < kW; ++px) {
    for (int py = 0; py < kH; ++py) {
      const float x = left + (static_cast<float>(px) + 0.5f) * kBlock;
      const float y = bottom + (static_cast<float>(py) + 0.5f) * kBlock;
      if (x < 0 || x >= 1560 || y < 0 || y >= 720) continue;
      // Picture rows count from the bottom in both pictures.
      const Rgb expected = drawn->At(static_cast<float>(px), static_cast<float>(py));
      EXPECT_TRUE(frame->At(x, y).Near(expected, 12))
          << "picture pixel " << px << "," << py << ": " << frame->At(x, y) << " for " << expected;
      ++checked;
    }
  }
  EXPECT_GT(checked, 200);
}

TEST_F(OffscreenRendererTest, ScreenshotWritesThePngAtTheScreenSize) {
  BuildScene();
  engine::Screen::SetSize(800, 400);
  engine::FrameRenderer* current = engine::FrameRenderer::Current();
  ASSERT_EQ(current, game().renderer()) << "the headless game draws its own screenshots";
  const auto file = data.path() / "shot.png";
  const engine::Done shot = current->Screenshot(file);
  ASSERT_TRUE(shot) << shot.error;
  auto png = Picture::Load(file);
  ASSERT_TRUE(png) << IMG_GetError();
  EXPECT_EQ(png->width(), 800);
  EXPECT_EQ(png->height(), 400);
  EXPECT_GT(png->DistinctColours(), 10u);

  const auto nowhere = data.path() / "no-such-folder" / "shot.png";
  const engine::Done refused = current->Screenshot(nowhere);
  EXPECT_FALSE(refused);
  EXPECT_NE(refused.error.find(nowhere.string()), std::string::npos) << refused.error;
  EXPECT_FALSE(std::filesystem::exists(nowhere.parent_path()));
}

}  // namespace
