#pragma once
// The list of the 25 levels: each shows its pizza, its stars and, while locked, a lock;
// an open level's button starts it.
#include <array>
#include <cstdint>

#include "engine/core/component.hpp"
#include "game/slice/globals.hpp"

class LevelSelect : public engine::Component {
 public:
  std::array<engine::Ref<engine::GameObject>, Globals::MAX_LEVEL> levelContainer;
  std::array<std::int32_t, Globals::MAX_LEVEL> levels{};

  void Start() override;
  // Starts level n unless it is locked (then nothing, not even the tap).
  void LoadLevel(std::int32_t n);
  void Back();
};
