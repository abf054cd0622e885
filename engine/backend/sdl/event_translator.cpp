/*
 * Turns one SDL event at a time into engine input events appended to a list, and into flags for
 * things the window itself must handle. Pointer positions go through the current mapping, so it
 * has to be set before the events that rely on it. The held mouse button, the touching fingers and
 * the paused state persist between calls; they let a release be sent without an SDL event for it,
 * and stop repeated pauses from being reported twice.
 */
#include "engine/backend/sdl/event_translator.hpp"

#include <algorithm>

namespace engine::sdl {
namespace {

InputEvent Pointer(InputEvent::Type type, Vec2 position, int finger) {
  InputEvent e{type, position, finger};
  return e;
}

InputEvent KeyEvent(InputEvent::Type type, Key key) {
  InputEvent e{type, {}, 0};
  e.key = key;
  return e;
}

InputEvent Flag(InputEvent::Type type, bool flag) {
  InputEvent e{type, {}, 0};
  e.flag = flag;
  return e;
}

}  // namespace

// KMOD_ALT matches either Alt key. Enter without Alt fails this test and goes on to KeyFor as an
// ordinary Key::Enter.
bool IsFullscreenSwitch(const SDL_KeyboardEvent& key) {
  const SDL_Keycode sym = key.keysym.sym;
  if (sym == SDLK_F11) return true;
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

// An empty result makes Translate drop the key event altogether.
std::optional<Key> KeyFor(SDL_Keycode key) {
  switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_F3: return Key::F3;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    default:
      // SDL's letter keycodes are the lower-case characters themselves.
      if (key >= SDLK_a && key <= SDLK_z) return LetterKey(static_cast<char>(key));
      return std::nullopt;
  }
}

// Replaces the whole mapping, including one given through SetMapping: the later call wins.
void EventTranslator::SetGeometry(int windowWidth, int windowHeight, int pixelWidth,
                                  int pixelHeight) {
  mapping_ = PointMapping({windowWidth, windowHeight}, {pixelWidth, pixelHeight});
}

// The pointer leads into fingers_, so it holds only until a finger is added or erased.
EventTranslator::TrackedFinger* EventTranslator::Finger(SDL_FingerID id) {
  auto it = std::find_if(fingers_.begin(), fingers_.end(),
                         [&](const TrackedFinger& f) { return f.id == id; });
  return it == fingers_.end() ? nullptr : &*it;
}

// Takes the lowest free slot: with 0 and 2 in use the new finger gets 1. It doesn't look for the
// id itself, so callers must try Finger first.
EventTranslator::TrackedFinger& EventTranslator::AddFinger(SDL_FingerID id) {
  int slot = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(),
                     [&](const TrackedFinger& f) { return f.slot == slot; }))
    ++slot;
  fingers_.push_back({id, slot, {}});
  return fingers_.back();
}

// Only a change is reported, so minimising and then entering the background yields a single Pause
// event.
void EventTranslator::SetPaused(bool paused, std::vector<InputEvent>& out) {
  if (paused == paused_) return;
  paused_ = paused;
  out.push_back(Flag(InputEvent::Type::Pause, paused));
}

// A pointer held while the window loses focus would otherwise stay pressed for ever.
void EventTranslator::ReleaseEverything(std::vector<InputEvent>& out) {
  // Releases go out at the last known positions, as no SDL event supplies one here.
  if (mouseHeld_) out.push_back(Pointer(InputEvent::Type::PointerUp, mouse_, 0));
  mouseHeld_ = false;
  for (const TrackedFinger& f : fingers_)
    out.push_back(Pointer(InputEvent::Type::PointerUp, f.position, f.slot));
  fingers_.clear();
}

// Appends to `out` without clearing it and only ever raises signals, so resetting both is up to
// the caller.
void EventTranslator::Translate(const SDL_Event& e, std::vector<InputEvent>& out,
                                WindowSignals& signals) {
  switch (e.type) {
    case SDL_QUIT: signals.quit = true; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Fingers arrive as their own events; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Skips a release whose press isn't held, such as one already sent by ReleaseEverything.
      if (!down && !mouseHeld_) break;
      mouse_ = mapping_.FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      mouseHeld_ = down;
      out.push_back(
          Pointer(down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, mouse_, 0));
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      mouse_ = mapping_.FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      out.push_back(Pointer(InputEvent::Type::PointerMove, mouse_, 0));
      break;
    case SDL_FINGERDOWN: {
      // An id that is still tracked keeps its slot instead of taking a second one.
      TrackedFinger& f =
          Finger(e.tfinger.fingerId) ? *Finger(e.tfinger.fingerId) : AddFinger(e.tfinger.fingerId);
      f.position = mapping_.FromTouch(e.tfinger.x, e.tfinger.y);
      out.push_back(Pointer(InputEvent::Type::PointerDown, f.position, f.slot));
      break;
    }
    case SDL_FINGERMOTION:
      // Fingers forgotten on focus loss are ignored until they touch again.
      if (TrackedFinger* f = Finger(e.tfinger.fingerId)) {
        f->position = mapping_.FromTouch(e.tfinger.x, e.tfinger.y);
        out.push_back(Pointer(InputEvent::Type::PointerMove, f->position, f->slot));
      }
      break;
    case SDL_FINGERUP:
      if (TrackedFinger* f = Finger(e.tfinger.fingerId)) {
        out.push_back(Pointer(InputEvent::Type::PointerUp,
                              mapping_.FromTouch(e.tfinger.x, e.tfinger.y), f->slot));
        // Erasing comes last because `f` points into this vector; the match uses the event's id
        // since elements shift meanwhile.
        std::erase_if(fingers_, [&](const TrackedFinger& t) { return t.id == e.tfinger.fingerId; });
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (IsFullscreenSwitch(e.key)) {
        // The repeat check makes a held F11 switch once.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) signals.toggleFullscreen = true;
        break;
      }
      if (e.key.repeat) break;
      const std::optional<Key> key = KeyFor(e.key.keysym.sym);
      if (!key) break;
      const bool down = e.type == SDL_KEYDOWN;
      // F3 raises the signal and still reaches the game as a key.
      if (down && *key == Key::F3) signals.toggleFrameTimes = true;
      out.push_back(KeyEvent(down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, *key));
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true, out); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false, out); break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back(Flag(InputEvent::Type::Focus, true));
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Must precede the Focus event, so the game sees pointers released before it learns that
          // focus is gone.
          ReleaseEverything(out);
          out.push_back(Flag(InputEvent::Type::Focus, false));
          break;
        case SDL_WINDOWEVENT_MINIMIZED: SetPaused(true, out); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          // Sends nothing if not paused, as when the window is first shown; the redraw is
          // requested regardless.
          SetPaused(false, out);
          signals.exposed = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED: signals.exposed = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED: signals.resized = true; break;
        default: break;
      }
      break;
    default: break;
  }
}

}  // namespace engine::sdl
