#pragma once
// A headless game per test with the game's real scenes registered and its per-run state
// reset, on the engine's headless fixture.
#include "game/kitchen/step_type.hpp"
#include "tests/support/engine/headless_fixture.hpp"

namespace testing_support {

class GameTest : public HeadlessFixture {
 protected:
  GameTest();

  // Walks the kitchen to `target` with the check button; a step whose own play would be
  // needed before the button shows is moved on as its finish would.
  void WalkKitchenTo(StepType target);

  // Registers every scene of the game, kEmptyScene with the game's own camera and canvas,
  // and resets the game's per-run state.
  void PrepareProcess() override;
};

}  // namespace testing_support
