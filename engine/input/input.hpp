#pragma once
// Pointer, touch and key state of the current frame. Positions are screen pixels with the
// origin at the bottom-left corner (y up), as the canvases and cameras use them.
#include <cstdint>
#include <deque>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/math.hpp"

namespace engine {

// The letters follow the other keys in alphabetical order, so a letter's key is Key::A
// plus its place in the alphabet.
// clang-format off
enum class Key {
  Escape, Space, Enter, Backspace, F3, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Count
};
// clang-format on

// The key of a letter, either case; none for any other character.
[[nodiscard]] std::optional<Key> LetterKey(char letter);
[[nodiscard]] std::string_view KeyName(Key key);
[[nodiscard]] bool KeyFromName(std::string_view name, Key& out);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// What a backend reports; applied one batch per frame at the start of the frame.
struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Focus, Pause };
  Type type;
  Vec2 position;  // pointer events
  int finger = 0;
  Key key = Key::Escape;
  bool flag = false;  // focus gained / paused
};

class Input {
 public:
  [[nodiscard]] static Vec2 mousePosition();
  [[nodiscard]] static bool GetMouseButtonDown(int button = 0);
  [[nodiscard]] static bool GetMouseButton(int button = 0);
  [[nodiscard]] static bool GetMouseButtonUp(int button = 0);
  [[nodiscard]] static int touchCount();
  [[nodiscard]] static Touch GetTouch(int index);
  [[nodiscard]] static bool GetKeyDown(Key key);
  [[nodiscard]] static bool GetKey(Key key);
  [[nodiscard]] static bool GetKeyUp(Key key);
  // Whether the key was released since the last call for it (or since the run began): for
  // code that looks at a key on some frames only, so that a release on a frame it did not
  // look at is not lost. Each call answers for the releases since the one before.
  [[nodiscard]] static bool TakeKeyUp(Key key);
};

class InputSystem final : public FrameSystem {
 public:
  explicit InputSystem(Engine& engine);
  ~InputSystem() override;
  [[nodiscard]] static InputSystem* Current();

  void Push(const InputEvent& event) { queue_.push_back(event); }
  // One pointer or key change per frame, so every press is seen as its own frame.
  void SampleInput() override;

  [[nodiscard]] Vec2 pointer() const { return pointer_; }
  [[nodiscard]] bool pointerDown() const { return down_; }
  [[nodiscard]] bool pointerHeld() const { return held_; }
  [[nodiscard]] bool pointerUp() const { return up_; }
  [[nodiscard]] Vec2 pointerDelta() const { return delta_; }
  [[nodiscard]] const std::vector<Touch>& touches() const { return touches_; }
  [[nodiscard]] bool keyDown(Key k) const { return keyDown_[Index(k)]; }
  [[nodiscard]] bool keyHeld(Key k) const { return keyHeld_[Index(k)]; }
  [[nodiscard]] bool keyUp(Key k) const { return keyUp_[Index(k)]; }
  // Whether the key was released since the last take, and the count set back to none.
  [[nodiscard]] bool TakeKeyRelease(Key k) {
    return std::exchange(releasesUntaken_[Index(k)], 0) > 0;
  }
  [[nodiscard]] bool hasPending() const { return !queue_.empty(); }

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  Engine& engine_;
  std::deque<InputEvent> queue_;
  Vec2 pointer_{};
  Vec2 delta_{};
  bool down_ = false, held_ = false, up_ = false;
  std::vector<Touch> touches_;
  bool keyDown_[static_cast<std::size_t>(Key::Count)] = {};
  bool keyHeld_[static_cast<std::size_t>(Key::Count)] = {};
  bool keyUp_[static_cast<std::size_t>(Key::Count)] = {};
  unsigned releasesUntaken_[static_cast<std::size_t>(Key::Count)] = {};
  InputSystem* previous_ = nullptr;
};

}  // namespace engine
