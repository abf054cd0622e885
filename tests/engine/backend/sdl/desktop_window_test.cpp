// The game window on SDL's off-screen video driver (no display needed): it draws the world,
// takes the screenshots, gives window events to the input system, and the desktop loop
// runs frames on it.
#include "engine/backend/sdl/desktop_window.hpp"

#include <gtest/gtest.h>

#include "engine/backend/sdl/desktop_loop.hpp"
#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "tests/engine/backend/sdl/picture_probe.hpp"
#include "tests/support/engine/engine_fixture.hpp"

namespace {

using engine::GameObject;
using testing_support::Picture;
using testing_support::ToRgb;

class PressProbe : public engine::Component {
 public:
  void Update() override {
    ++updates;
    if (engine::Input::GetMouseButtonDown()) pressedAt = engine::Input::mousePosition();
  }
  int updates = 0;
  // Lies off the screen, so it can't be mistaken for a real press.
  engine::Vec2 pressedAt{-1, -1};
};

// The green square is centred at (50, 50) from the bottom left corner and so covers 0 to 100 both
// ways. The rest of the picture shows the camera's background colour.
void BuildCameraAndCorner() {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>()->backgroundColor = {0.9f, 0.8f, 0.1f, 1};
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  GameObject* corner = GameObject::Create("corner", canvas);
  corner->AddComponent<engine::RectTransform>()->Place({0, 0}, {50, 50}, {100, 100});
  corner->AddComponent<engine::Image>()->color = {0, 0.5f, 0, 1};
}

class DesktopWindowTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    // No display, no sound card, no graphics driver: SDL's own stand-ins for each.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // SDL looks at these hints when it starts a driver or makes a renderer, so they have to be set
    // before any window is opened.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    deviceModel = "desktop";  // as the game program starts a windowed run
    // Comes after the hints and deviceModel, so that whatever it starts finds them set.
    GameTest::SetUp();
  }
};

TEST_F(DesktopWindowTest, DrawsTheWorldTakesScreenshotsAndPassesClicksOn) {
  engine::sdl::DesktopWindow window(game().engine(), {});
  ASSERT_TRUE(window.ok());
  // Constructing the window is enough to make it the current renderer.
  EXPECT_EQ(engine::FrameRenderer::Current(), &window);
  BuildCameraAndCorner();
  auto* probe = GameObject::Create("probe")->AddComponent<PressProbe>();

  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = 10;
  click.button.y = 20;
  // SDL copies the event into its queue and returns 1. A 0 would mean that a filter dropped it,
  // and then the press below would never arrive.
  ASSERT_EQ(SDL_PushEvent(&click), 1) << SDL_GetError();
  // Must come before the Step, as the probe reads the press from the input system during its
  // Update.
  window.PumpEvents(game().input());
  Step();
  const float h = static_cast<float>(engine::Screen::height());
  EXPECT_FLOAT_EQ(probe->pressedAt.x, 10) << "one pixel a point on this driver";
  // SDL counts y down from the top and the input system counts it up from the bottom, so a click
  // at 20 arrives as h - 20.
  EXPECT_FLOAT_EQ(probe->pressedAt.y, h - 20) << "y counts up from the bottom";

  const auto file = data.path() / "window.png";
  const engine::Done shot = engine::FrameRenderer::Current()->Screenshot(file);
  ASSERT_TRUE(shot) << shot.error;
  auto png = Picture::Load(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), engine::Screen::width());
  EXPECT_EQ(png->height(), engine::Screen::height());
  // The canvas is laid out for a height of 720. In a window 1080 high the scale would be 1.5 and
  // the square's centre would be at (75, 75).
  const float scale = h / 720;  // the canvas follows the window's height
  EXPECT_TRUE(png->At(50 * scale, 50 * scale).Near(ToRgb(0, 0.5f, 0)))
      << png->At(50 * scale, 50 * scale);
  // Five pixels in from the opposite corner, well clear of the square, so the background must
  // show.
  EXPECT_TRUE(png->At(png->width() - 5.0f, h - 5).Near(ToRgb(0.9f, 0.8f, 0.1f)));
}

// A still screen is presented once while the game runs on every frame; a change, or the
// window shown again, presents again.
TEST_F(DesktopWindowTest, AStillScreenIsPresentedOnceWhileTheGameKeepsRunning) {
  engine::sdl::DesktopWindow window(game().engine(), {});
  ASSERT_TRUE(window.ok());
  BuildCameraAndCorner();
  auto* probe = GameObject::Create("probe")->AddComponent<PressProbe>();
  for (int frame = 0; frame < 5; ++frame) Step();
  EXPECT_EQ(probe->updates, 5);
  // The first frame is presented, and the other four find nothing changed.
  EXPECT_EQ(window.framesPresented(), 1);

  auto* corner = game().world().FindByName("corner")->GetComponent<engine::RectTransform>();
  // Moves the square 10 to the right, which is the only change between the two counts.
  corner->Place({0, 0}, {60, 50}, {100, 100});
  Step();
  Step();
  EXPECT_EQ(window.framesPresented(), 2) << "moved once, then still";

  // Window systems send this when the window's content has to be shown again, so it must lead to a
  // new picture although nothing in the scene changed.
  SDL_Event exposed{};
  exposed.type = SDL_WINDOWEVENT;
  exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
  ASSERT_EQ(SDL_PushEvent(&exposed), 1) << SDL_GetError();
  window.PumpEvents(game().input());
  Step();
  EXPECT_EQ(window.framesPresented(), 3) << "the window's picture is drawn again";
  // 5, 2 and 1 frames, each updated whether it was presented or not.
  EXPECT_EQ(probe->updates, 8);
}

SDL_Event ClickAt(int x, int y) {
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  click.button.x = x;
  click.button.y = y;
  return click;
}

// The engine's screen is the window's pixels whatever size the player drags it to, and the
// canvases lay out on the new size.
TEST_F(DesktopWindowTest, TheScreenFollowsTheWindowWhenItIsResized) {
  engine::sdl::DesktopWindow window(game().engine(), {});
  ASSERT_TRUE(window.ok());
  BuildCameraAndCorner();
  Step();
  SDL_SetWindowSize(window.sdlWindow(), 1000, 600);
  window.PumpEvents(game().input());
  Step();
  EXPECT_EQ(engine::Screen::width(), 1000);
  EXPECT_EQ(engine::Screen::height(), 600);

  const auto file = data.path() / "resized.png";
  ASSERT_TRUE(engine::FrameRenderer::Current()->Screenshot(file));
  auto png = Picture::Load(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 1000);
  EXPECT_EQ(png->height(), 600);
  const float scale = 600.0f / 720;
  EXPECT_TRUE(png->At(60 * scale, 60 * scale).Near(ToRgb(0, 0.5f, 0)))
      << "the corner laid out on the new height: " << png->At(60 * scale, 60 * scale);
  EXPECT_TRUE(png->At(140 * scale, 140 * scale).Near(ToRgb(0.9f, 0.8f, 0.1f)));
}

// A simulated 4:3 tablet keeps its 2048 x 1536 screen in a window of any size: the game
// lays out and is touched as on the tablet, its picture is drawn scaled between bars.
TEST_F(DesktopWindowTest, ASimulatedDeviceKeepsItsScreenInAWindowOfAnySize) {
  engine::Screen::SetSize(2048, 1536);
  engine::sdl::WindowOptions tablet;
  tablet.shape = {2048, 1536};
  tablet.keepScreen = true;
  engine::sdl::DesktopWindow window(game().engine(), tablet);
  ASSERT_TRUE(window.ok());
  BuildCameraAndCorner();
  auto* probe = GameObject::Create("probe")->AddComponent<PressProbe>();
  SDL_SetWindowSize(window.sdlWindow(), 1600, 900);  // wider than 4:3: bars of 200 each side
  window.PumpEvents(game().input());
  Step();
  EXPECT_EQ(engine::Screen::width(), 2048);
  EXPECT_EQ(engine::Screen::height(), 1536);

  SDL_Event middle = ClickAt(800, 450);
  ASSERT_EQ(SDL_PushEvent(&middle), 1) << SDL_GetError();
  window.PumpEvents(game().input());
  Step();
  EXPECT_FLOAT_EQ(probe->pressedAt.x, 1024) << "the middle of the window is the tablet's";
  EXPECT_FLOAT_EQ(probe->pressedAt.y, 768);

  const auto file = data.path() / "tablet.png";
  ASSERT_TRUE(engine::FrameRenderer::Current()->Screenshot(file));
  auto png = Picture::Load(file);
  ASSERT_TRUE(png);
  EXPECT_EQ(png->width(), 2048) << "the tablet's picture, not the window's";
  EXPECT_EQ(png->height(), 1536);
  const float scale = 1536.0f / 720;
  EXPECT_TRUE(png->At(60 * scale, 60 * scale).Near(ToRgb(0, 0.5f, 0)))
      << png->At(60 * scale, 60 * scale);
  EXPECT_TRUE(png->At(2040, 1530).Near(ToRgb(0.9f, 0.8f, 0.1f)));
}

TEST_F(DesktopWindowTest, TheLoopOpensTheFirstSceneAndRunsTheFramesAskedFor) {
  // Only registered here. The loop itself has to open the scene, by the name given in its options.
  engine::SceneManager::Register("DesktopLoopTestScene", [] {
    BuildCameraAndCorner();
    GameObject::Create("probe")->AddComponent<PressProbe>();
  });
  engine::sdl::DesktopOptions desktop;
  desktop.firstScene = "DesktopLoopTestScene";
  // The loop ends after this many frames without any quit request, which the last check confirms.
  desktop.frames = 3;
  EXPECT_EQ(engine::sdl::RunDesktop(game().host(), desktop), 0);
  // The scene is still loaded when the loop returns, so the probe can be looked up afterwards.
  auto* probe = game().world().FindByName("probe")->GetComponent<PressProbe>();
  EXPECT_EQ(probe->updates, 3);
  EXPECT_EQ(engine::Platform::deviceModel(), "desktop");
  EXPECT_FALSE(engine::Application::isQuitRequested());
}

}  // namespace
