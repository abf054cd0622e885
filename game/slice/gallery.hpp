#pragma once
// The pizzas the child finished with three stars: those show in full, the others dimmed
// behind a lock. A finished pizza's share button only answers with the tap sound.
#include <array>
#include <cstdint>

#include "engine/core/component.hpp"
#include "game/slice/globals.hpp"

class Gallery : public engine::Component {
 public:
  std::array<engine::Ref<engine::GameObject>, Globals::MAX_LEVEL> levelContainer;
  std::array<std::int32_t, Globals::MAX_LEVEL> levels{};

  void Start() override;
  // The tap sound for an open level; nothing for a locked one.
  void Share(std::int32_t n);
  void Back();
};
