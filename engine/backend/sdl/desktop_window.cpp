/*
 * Opens the window and its renderer, then ties the engine's screen size, pointer mapping, frame
 * pacing and drawing to them. Each frame PumpEvents turns SDL's queue into input and window
 * changes, and Render builds a draw list, compares it with what was last shown, and draws and
 * presents only when they differ. When a kept screen exists, drawing goes into that texture first
 * and is then scaled into the window. The constructor returns early on failure, leaving drawer_
 * null, which is what ok() tests.
 */
#include "engine/backend/sdl/desktop_window.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend/sdl/text_rasterizer.hpp"
#include "engine/backend/sdl/video_driver.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/resources/png_codec.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/text_metrics.hpp"

namespace engine::sdl {
namespace {

// Close to the start of the process: static objects are made before main() runs.
const auto gProcessStart = std::chrono::steady_clock::now();

// Vertical blank waits that SDL reports but the system ignores (some compositors, virtual
// displays) would let frames run unbounded; frames are never closer than this fraction of
// the display's period.
constexpr double kVSyncBackstop = 1.1;

// The part of the first display free of panels and docks, in window units; 0 x 0 when the
// system does not say.
WindowSize UsableDisplay() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
    Log::Warning(std::string("the display's size is not known, the window opens at 1560x720: ") +
                 SDL_GetError());
    return {};
  }
  return {usable.w, usable.h};
}

void SetIcon(SDL_Window* window, const std::filesystem::path& file) {
  Outcome<RgbaPicture> picture = ReadPng(file);
  if (!picture) {
    Log::Warning("the window keeps the system's icon: " + picture.error);
    return;
  }
  RgbaPicture& icon = *picture.value;
  // The surface borrows the picture's pixels instead of copying them, so picture must outlive it.
  // Rows are tightly packed, four bytes a pixel.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      icon.pixels.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Warning(std::string("the window keeps the system's icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, surface);  // SDL keeps its own copy
  SDL_FreeSurface(surface);
}

std::string Text(WindowSize s) { return std::to_string(s.width) + "x" + std::to_string(s.height); }

}  // namespace

DesktopWindow::DesktopWindow(Engine& engine, const WindowOptions& options) : engine_(engine) {
  // The hints come before the video starts, since SDL reads the screen saver one while it
  // initialises the video subsystem.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers are read as fingers
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  const VideoStart video = StartWindowVideo();
  if (!video.started) {
    Log::Error(video.error);
    return;
  }
  videoStarted_ = true;
  Log::Info("window system: " + video.driver);
  const WindowSize usable = UsableDisplay();
  WindowSize size = FirstWindowSize(options.shape, usable);
  if (size.width <= 0 || size.height <= 0) size = kReferenceWindow;
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                 SDL_WINDOWPOS_CENTERED, size.width, size.height, flags));
  if (!window_) {
    Log::Error(std::string("cannot open a window: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowMinimumSize(window_.get(), 480, 240);
  if (!options.iconFile.empty()) SetIcon(window_.get(), Resources::root() / options.iconFile);
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  if (!renderer_) {
    Log::Warning(std::string("no accelerated drawing, drawing in software: ") + SDL_GetError());
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!renderer_) {
    Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
    return;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0)
    Log::Info(std::string("drawing with ") + info.name);
  SDL_DisplayMode mode{};
  if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode) == 0 &&
      mode.refresh_rate > 0)
    refreshRate_ = mode.refresh_rate;
  float dpi = 0;
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_.get()), &dpi, nullptr, nullptr) == 0 &&
      dpi > 0)
    Screen::SetDpi(dpi);
  // The measurer below captures a plain pointer to this library and the drawer takes a reference
  // to it, so both depend on fonts_ staying alive.
  fonts_ = std::make_unique<FontLibrary>();
  // Layout that follows a text's width measures it with the fonts the window draws with.
  TextMetrics::SetMeasurer([fonts = fonts_.get()](std::string_view utf8, int fontSize, bool bold) {
    TextStyle style;
    style.pixelSize = fontSize;
    style.bold = bold;
    // The width is that of a really rasterized line, so it agrees with what is drawn. Text that
    // gives no surface measures 0.
    const SurfacePtr line = RasterizeText(*fonts, utf8, style);
    return line ? static_cast<float>(line->w) : 0.0f;
  });
  if (options.keepScreen) {
    // From here on the class tests keptScreen_, not the option. If the texture cannot be made,
    // every later step takes the path of a screen that follows the window.
    keptSize_ = options.shape;
    if (SDL_RenderTargetSupported(renderer_.get()))
      keptScreen_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGB888,
                                          SDL_TEXTUREACCESS_TARGET, keptSize_.width,
                                          keptSize_.height));
    if (!keptScreen_)
      Log::Warning("the screen of " + Text(keptSize_) +
                   " cannot be kept, it follows the window: " + SDL_GetError());
  }
  drawer_ = std::make_unique<DrawListRenderer>(renderer_.get(), *fonts_);
  // This needs the kept texture to be settled first, because it chooses the screen size by it, and
  // the log line after it reads that size.
  UpdateGeometry();
  Log::Info("window of " + Text(size) + " on a usable display of " + Text(usable) + ", screen " +
            std::to_string(Screen::width()) + "x" + std::to_string(Screen::height()));
  ApplyVSync();
  // Registering comes last, so a window that failed to open is never added to the engine.
  engine_.AddSystem(this);
}

DesktopWindow::~DesktopWindow() {
  // The order matters. The measurer goes first because it points into fonts_, then the drawer,
  // which uses both fonts and renderer. Textures must be destroyed before their renderer, the
  // renderer before its window, and the window before the video subsystem ends.
  TextMetrics::SetMeasurer({});
  engine_.RemoveSystem(this);
  drawer_.reset();
  fonts_.reset();
  keptScreen_.reset();
  renderer_.reset();
  window_.reset();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void DesktopWindow::UpdateGeometry() {
  // ww and wh are in window units, pw and ph in pixels. On a display of double density a window of
  // 1280x640 units has 2560x1280 pixels. When the pixel size cannot be read, the two are taken as
  // equal.
  int ww = 0, wh = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_.get(), &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
    pw = ww;
    ph = wh;
  }
  if (keptScreen_) {
    keptPlacement_ = ScreenPlacement(keptSize_, {pw, ph});
    translator_.SetMapping(PointMapping({ww, wh}, {pw, ph}, keptSize_, keptPlacement_));
    Screen::SetSize(keptSize_.width, keptSize_.height);
    return;
  }
  translator_.SetGeometry(ww, wh, pw, ph);
  // The canvases follow the new size the next time they are drawn or touched.
  Screen::SetSize(pw, ph);
}

void DesktopWindow::ApplyVSync() {
  // SDL is only told on or off. A count of 2 or more is also 1 here, and PacingRate does the
  // further spacing.
  const int wanted = Application::vSyncCount() > 0 ? 1 : 0;
  // vsync_ starts at -1, so the first call always reaches the renderer.
  if (wanted == vsync_) return;
  vsync_ = wanted;
  redraw_.Invalidate();  // some renderers remake their buffers
  vsyncWorks_ = SDL_RenderSetVSync(renderer_.get(), wanted) == 0 && wanted == 1;
}

int DesktopWindow::PacingRate() const {
  if (vsyncWorks_) {
    // The rate is set a little above the display's, so the blank itself normally does the timing.
    // At 60 Hz a count of 1 gives 66 and a count of 2 gives 33.
    const int every = std::max(Application::vSyncCount(), 1);
    return static_cast<int>(std::lround(refreshRate_ * kVSyncBackstop / every));
  }
  const int target = Application::targetFrameRate();
  return target > 0 ? target : refreshRate_;
}

void DesktopWindow::PumpEvents(InputSystem& input) {
  pending_.clear();
  WindowSignals signals;
  SDL_Event event;
  while (SDL_PollEvent(&event)) translator_.Translate(event, pending_, signals);
  // Signals are acted on after the whole queue is drained, so a window drag that sends many resize
  // events costs one geometry update a frame.
  for (const InputEvent& e : pending_) input.Push(e);
  if (signals.resized) UpdateGeometry();
  if (signals.resized || signals.exposed) redraw_.Invalidate();
  if (signals.toggleFrameTimes) overlay_.Toggle();
  if (signals.toggleFullscreen) ToggleFullscreen();
  if (signals.quit) Application::Quit();
}

void DesktopWindow::ToggleFullscreen() {
  // SDL's desktop fullscreen constant includes the plain fullscreen bit, so either kind of
  // fullscreen counts as full.
  const bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
    Log::Warning(std::string("the window cannot change to or from fullscreen: ") + SDL_GetError());
    return;
  }
  UpdateGeometry();
  redraw_.Invalidate();
}

void DesktopWindow::DrawWorld() {
  // The kept screen stays the render target after this returns. The caller has to set the target
  // back, as ShowKeptScreen and Screenshot do.
  if (keptScreen_) SDL_SetRenderTarget(renderer_.get(), keptScreen_.get());
  drawer_->Draw(list_);
}

// The kept screen into the window, scaled to its place; what is left of the window is black.
void DesktopWindow::ShowKeptScreen() {
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  const SDL_FRect place{keptPlacement_.x, keptPlacement_.y, keptPlacement_.width,
                        keptPlacement_.height};
  SDL_RenderCopyF(renderer_.get(), keptScreen_.get(), nullptr, &place);
}

void DesktopWindow::Render() {
  // This runs before the redraw decision because a change of vertical blank waiting invalidates
  // what is shown. The overlay joins the list before it too, so a changed read-out is part of the
  // comparison.
  ApplyVSync();
  BuildDrawList(engine_.world(), list_);
  overlay_.AppendTo(list_, Screen::height());
  // A still screen is left as it is: drawing it again would only cost the processor.
  if (!redraw_.ShouldRedraw(list_)) return;
  DrawWorld();
  if (keptScreen_) ShowKeptScreen();
  SDL_RenderPresent(renderer_.get());
  if (framesPresented_++ == 0) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - gProcessStart);
    Log::Info("first frame shown " + std::to_string(ms.count()) + " ms after start");
  }
}

// The engine's screen as the game sees it: for a kept screen, its own pixels, not the
// window's.
Done DesktopWindow::Screenshot(const std::filesystem::path& path) {
  // The world is drawn anew without the overlay, since SDL does not promise the back buffer's
  // content after a present. Nothing is presented here, and the next Render builds list_ again.
  BuildDrawList(engine_.world(), list_);
  DrawWorld();
  // SavePng reads whatever is the current target, so the target may be put back only afterwards.
  Done saved = drawer_->SavePng(path);
  if (keptScreen_) SDL_SetRenderTarget(renderer_.get(), nullptr);
  return saved;
}

}  // namespace engine::sdl
