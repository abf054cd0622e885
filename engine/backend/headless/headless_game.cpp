/*
 * Drives the engine with a fixed time step and turns scripted touches, keys and window changes
 * into input events. Pushing an event runs no frame by itself, so callers step afterwards, as Tap
 * does after both its press and its release.
 */
#include "engine/backend/headless/headless_game.hpp"

#include "engine/ui/screen_rect.hpp"

namespace engine {

void HeadlessGame::Step(int frames) {
  for (int i = 0; i < frames; ++i) host_.engine().Step(kFrameSeconds);
}

void HeadlessGame::StepSeconds(double seconds) {
  const double frames = seconds / static_cast<double>(kFrameSeconds);
  // Rounds up, but adds slightly less than 1 so that division noise costs no extra frame: 0.5
  // seconds stay 30 frames, while 0.51 seconds, or 30.6 frames, become 31.
  Step(static_cast<int>(frames + 0.999999));
}

void HeadlessGame::Press(Vec2 p, int finger) {
  host_.input().Push({InputEvent::Type::PointerDown, FromTopLeft(p), finger});
}
void HeadlessGame::Move(Vec2 p, int finger) {
  host_.input().Push({InputEvent::Type::PointerMove, FromTopLeft(p), finger});
}
void HeadlessGame::Release(Vec2 p, int finger) {
  host_.input().Push({InputEvent::Type::PointerUp, FromTopLeft(p), finger});
}
void HeadlessGame::Tap(Vec2 p) {
  Press(p);
  Step();
  Release(p);
  Step();
}
void HeadlessGame::KeyDown(Key key) {
  InputEvent e{InputEvent::Type::KeyDown, {}, 0};
  e.key = key;
  host_.input().Push(e);
}
void HeadlessGame::KeyUp(Key key) {
  InputEvent e{InputEvent::Type::KeyUp, {}, 0};
  e.key = key;
  host_.input().Push(e);
}
void HeadlessGame::Focus(bool focused) {
  InputEvent e{InputEvent::Type::Focus, {}, 0};
  e.flag = focused;
  host_.input().Push(e);
}
void HeadlessGame::Pause(bool paused) {
  InputEvent e{InputEvent::Type::Pause, {}, 0};
  e.flag = paused;
  host_.input().Push(e);
}

}  // namespace engine
