#pragma once
// The pizzas the child finished with three stars: those show in full, the others dimmed
// behind a lock. It is a page to look at: nothing on it leads out of the game (see
// docs/scenes.md on why it has no share button).
#include <array>
#include <cstdint>

#include "engine/core/component.hpp"
#include "game/slice/globals.hpp"

class Gallery : public engine::Component {
 public:
  std::array<engine::Ref<engine::GameObject>, Globals::MAX_LEVEL> levelContainer;
  std::array<std::int32_t, Globals::MAX_LEVEL> levels{};

  void Start() override;
  void Back();
};
