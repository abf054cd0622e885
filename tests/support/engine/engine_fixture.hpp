#pragma once
// The fixture of the engine's tests: a headless game that knows no scene of the game's
// own. It has the name the game's fixture (tests/support/game_fixture.hpp) has, so that a
// test moves between the two by its include alone; no program includes both.
#include "tests/support/engine/headless_fixture.hpp"

namespace testing_support {

class GameTest : public HeadlessFixture {};

}  // namespace testing_support
