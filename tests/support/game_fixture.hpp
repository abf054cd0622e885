#pragma once
// A headless game per test with the game's real scenes registered, on the engine's headless
// fixture. Each start of the game is a new engine run, so it begins from the game's defaults
// (the kitchen run, the puzzle's level, every live handle) whatever an earlier start left.
#include "game/kitchen/step_type.hpp"
#include "tests/support/engine/headless_fixture.hpp"

namespace testing_support {

class GameTest : public HeadlessFixture {
 protected:
  GameTest();

  // Walks the kitchen to `target` with the check button; a step whose own play would be
  // needed before the button shows is moved on as its finish would.
  void WalkKitchenTo(StepType target);

  // Registers every scene of the game and its start-up hooks, and kEmptyScene with the
  // game's own camera and canvas.
  void PrepareProcess() override;
};

}  // namespace testing_support
