#pragma once
// The list of the 25 levels: each shows its pizza, its stars and, while locked, a lock;
// an open level's button starts it, a locked one wobbles with a soft "not yet" sound.
#include <array>
#include <cstdint>

#include "engine/core/component.hpp"
#include "game/slice/globals.hpp"

class LevelSelect : public engine::Component {
 public:
  std::array<engine::Ref<engine::GameObject>, Globals::MAX_LEVEL> levelContainer;
  std::array<std::int32_t, Globals::MAX_LEVEL> levels{};

  void Start() override;
  static constexpr float kWobbleSeconds = 0.45f;
  static constexpr float kWobbleDegrees = 9;

  // Starts level n; a locked one answers with its wobble and the locked sound instead.
  void LoadLevel(std::int32_t n);
  void Back();

 private:
  engine::Routine Wobble(engine::Ref<engine::GameObject> entry);
  std::array<engine::RoutineHandle, Globals::MAX_LEVEL> wobbles_{};
};
