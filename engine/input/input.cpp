/*
 * Turns queued backend events into per-frame pointer, touch and key state, and answers the static
 * Input queries from it. Events wait in the queue until SampleInput clears the one-frame flags and
 * applies the next batch, while held state carries over between frames. The Input functions read
 * whichever InputSystem is current for the run and give neutral answers when there is none.
 */
#include "engine/input/input.hpp"

#include <array>

#include "engine/core/application.hpp"
#include "engine/core/run_context.hpp"

namespace engine {
namespace {

// Indexed by Key, so the order must match the enum exactly.
constexpr std::array<std::string_view, static_cast<std::size_t>(Key::Count)> kKeyNames = {
    "Escape", "Space", "Enter", "Backspace", "F3", "Left", "Right", "Up", "Down", "A", "B", "C",
    "D",      "E",     "F",     "G",         "H",  "I",    "J",     "K",  "L",    "M", "N", "O",
    "P",      "Q",     "R",     "S",         "T",  "U",    "V",     "W",  "X",    "Y", "Z"};

}  // namespace

// For 'c', upper becomes 'C' and the result is Key::A + 2, which is Key::C.
std::optional<Key> LetterKey(char letter) {
  const char upper =
      (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  return static_cast<Key>(static_cast<int>(Key::A) + (upper - 'A'));
}

// Key::Count is no valid argument: it would index one past the last name.
std::string_view KeyName(Key key) { return kKeyNames[static_cast<std::size_t>(key)]; }

// The match is case-sensitive, and `out` is left untouched when no name fits.
bool KeyFromName(std::string_view name, Key& out) {
  for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
    if (kKeyNames[i] == name) {
      out = static_cast<Key>(i);
      return true;
    }
  }
  return false;
}

// Remembers the system that was current, so the destructor can put it back; nested systems must
// therefore be destroyed in reverse order of creation.
InputSystem::InputSystem(Engine& engine) : engine_(engine), previous_(RunCurrent<InputSystem>()) {
  RunCurrent<InputSystem>() = this;
  engine_.AddSystem(this);
}

InputSystem::~InputSystem() {
  engine_.RemoveSystem(this);
  if (RunCurrent<InputSystem>() == this) RunCurrent<InputSystem>() = previous_;
}

InputSystem* InputSystem::Current() { return RunCurrent<InputSystem>(); }

// Down and up flags last one frame, so they are cleared even when the queue is empty; held_ and
// keyHeld_ stay until a release arrives.
void InputSystem::SampleInput() {
  down_ = up_ = false;
  delta_ = {};
  for (auto& flag : keyDown_) flag = false;
  for (auto& flag : keyUp_) flag = false;
  // A touch that ended last frame is gone; the others are stationary until they move.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }

  // Moves are merged into the frame; a press, release or key ends the frame's batch.
  while (!queue_.empty()) {
    // Copied before the pop, which destroys the queued element.
    const InputEvent e = queue_.front();
    queue_.pop_front();
    bool endsBatch = false;
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        // Steps add up within a frame: from (10, 10), moves to (13, 10) and (15, 12) give (3, 0) +
        // (2, 2) = (5, 2). A press adds its jump from the last position too.
        delta_ = delta_ + (e.position - pointer_);
        pointer_ = e.position;
        down_ = held_ = true;
        touches_.push_back({e.finger, e.position, {}, TouchPhase::Began});
        endsBatch = true;
        break;
      case InputEvent::Type::PointerMove:
        delta_ = delta_ + (e.position - pointer_);
        pointer_ = e.position;
        for (auto& t : touches_) {
          if (t.fingerId == e.finger) {
            t.deltaPosition = t.deltaPosition + (e.position - t.position);
            t.position = e.position;
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
          }
        }
        break;
      case InputEvent::Type::PointerUp:
        delta_ = delta_ + (e.position - pointer_);
        pointer_ = e.position;
        up_ = true;
        held_ = false;
        for (auto& t : touches_) {
          if (t.fingerId == e.finger) {
            t.position = e.position;
            // The touch stays listed for this frame so its end can be seen; the next SampleInput
            // removes it.
            t.phase = TouchPhase::Ended;
          }
        }
        endsBatch = true;
        break;
      case InputEvent::Type::KeyDown:
        keyDown_[Index(e.key)] = keyHeld_[Index(e.key)] = true;
        endsBatch = true;
        break;
      case InputEvent::Type::KeyUp:
        keyHeld_[Index(e.key)] = false;
        keyUp_[Index(e.key)] = true;
        // Not cleared per frame, unlike keyUp_: it grows until TakeKeyRelease sets it back to
        // zero.
        ++releasesUntaken_[Index(e.key)];
        endsBatch = true;
        break;
      case InputEvent::Type::Focus:
        Application::SetFocused(e.flag);
        engine_.world().NotifyFocus(e.flag);
        break;
      case InputEvent::Type::Pause: engine_.world().NotifyPause(e.flag); break;
    }
    // Leaves the queue loop, not the switch. Queued move, down, move, up take two frames: the
    // first applies move and down, the second move and up, so a quick tap is never down and up at
    // once.
    if (endsBatch) break;
  }
}

namespace {
// The run's input system, or nullptr before one is made.
const InputSystem* Sys() { return RunCurrent<InputSystem>(); }
}  // namespace

Vec2 Input::mousePosition() {
  const InputSystem* sys = Sys();
  return sys ? sys->pointer() : Vec2{};
}
// Only button 0 is tracked; any other answers false.
bool Input::GetMouseButtonDown(int button) {
  const InputSystem* sys = Sys();
  return sys && button == 0 && sys->pointerDown();
}
bool Input::GetMouseButton(int button) {
  const InputSystem* sys = Sys();
  return sys && button == 0 && sys->pointerHeld();
}
bool Input::GetMouseButtonUp(int button) {
  const InputSystem* sys = Sys();
  return sys && button == 0 && sys->pointerUp();
}
// Includes touches that ended this frame.
int Input::touchCount() {
  const InputSystem* sys = Sys();
  return sys ? static_cast<int>(sys->touches().size()) : 0;
}
// A bad index gives a default Touch, whose phase is Began, so check it against touchCount() first.
Touch Input::GetTouch(int index) {
  const InputSystem* sys = Sys();
  if (!sys || index < 0 || index >= static_cast<int>(sys->touches().size())) return {};
  return sys->touches()[static_cast<std::size_t>(index)];
}
bool Input::GetKeyDown(Key key) {
  const InputSystem* sys = Sys();
  return sys && sys->keyDown(key);
}
bool Input::GetKey(Key key) {
  const InputSystem* sys = Sys();
  return sys && sys->keyHeld(key);
}
bool Input::GetKeyUp(Key key) {
  const InputSystem* sys = Sys();
  return sys && sys->keyUp(key);
}
// Bypasses Sys(), which is const, because taking resets the count. Callers share that count: once
// one has taken a release, another asking for the same key gets false.
bool Input::TakeKeyUp(Key key) {
  InputSystem* sys = RunCurrent<InputSystem>();
  return sys && sys->TakeKeyRelease(key);
}

}  // namespace engine
