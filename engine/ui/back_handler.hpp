#pragma once
// The back key's first listeners. An open popup holds a BackHandler on its object: while
// the object is shown (active and the handler enabled) the handler stands on the run's
// stack, and the newest one standing takes the key before whatever rule the game has for
// it (the menu, the quit window). Hidden or destroyed, it leaves the stack by itself.
//
//   popup->AddComponent<engine::BackHandler>()->onBack = [self] { self->Close(); };
//   if (engine::BackHandler::TakeBackKey()) return;  // a popup closed; nothing else happens
//
// Promises:
// - Usage: main thread only, like every component.
// - Ownership: the stack holds weak handles only; the handler belongs to its object.
#include <functional>

#include "engine/core/component.hpp"

namespace engine {

class BackHandler : public Component {
 public:
  // What the key does over this popup; an empty action still takes the key, for a popup
  // that cannot be closed but must not let the key reach what is below it.
  std::function<void()> onBack;

  void OnEnable() override;
  void OnDisable() override;

  // Runs the newest standing handler's action; false when no handler stands.
  static bool TakeBackKey();
  // How many handlers stand now (for inspection).
  [[nodiscard]] static std::size_t Standing();
};

}  // namespace engine
