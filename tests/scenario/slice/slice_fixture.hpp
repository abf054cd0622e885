#pragma once
// The slicing puzzle's scenes on a headless game: stored progress to start from, strokes
// drawn with the real pointer, a level cut along its designed strokes, and the clips its
// sound object starts.
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/platform/language.hpp"
#include "game/slice/game.hpp"
#include "game/slice/globals.hpp"
#include "tests/support/game_fixture.hpp"

namespace slice_tests {

inline constexpr const char* kTap = "Sounds/slice/tap";
inline constexpr const char* kSlice = "Sounds/slice/slice";
inline constexpr const char* kMusic = "Sounds/slice/music";
inline constexpr const char* kLevelEnd = "Sounds/slice/level_end";
inline constexpr const char* kLocked = "Sounds/slice/locked";

class SliceTest : public testing_support::GameTest {
 protected:
  // Every level stored with `value` (-1 locked .. 3 stars), and `current` chosen.
  static void StoreLevels(std::int32_t value, std::int32_t current = 1) {
    for (std::int32_t n = 1; n <= Globals::MAX_LEVEL; ++n)
      engine::Prefs::SetInt("level_" + std::to_string(n), value);
    engine::Prefs::SetInt("level", current);
  }
  static std::int32_t Stored(const std::string& key) { return engine::Prefs::GetInt(key, -99); }

  // Opens "Game" on `level`, as the level list does.
  void StartLevel(std::int32_t level) {
    Globals::CURRENT_LEVEL() = level;
    LoadScene("Game");
    Step(2);
  }

  // A press at `from`, a few moves and a release at `to`, in screen pixels from the
  // bottom-left corner (as the game counts them).
  void Stroke(engine::Vec2 from, engine::Vec2 to) {
    const auto height = static_cast<float>(engine::Screen::height());
    auto topLeft = [height](engine::Vec2 p) { return engine::Vec2{p.x, height - p.y}; };
    game().Press(topLeft(from));
    Step();
    for (int i = 1; i <= 4; ++i) {
      game().Move(topLeft(engine::Lerp(from, to, static_cast<float>(i) / 4)));
      Step();
    }
    game().Release(topLeft(to));
    Step();
  }

  // Cuts the pizza on screen along its four designed strokes.
  void CutDesigned() {
    const Game* level = Game::instance().get();
    ASSERT_NE(level, nullptr);
    for (const auto& stroke : level->DesignedScreenStrokes()) Stroke(stroke[0], stroke[1]);
  }

  // Plays a whole level along the designed strokes; answers the accuracy it ends with.
  float PlayDesigned(std::int32_t level) {
    StartLevel(level);
    for (int pizza = 0; pizza < Game::kPizzas; ++pizza) {
      CutDesigned();
      StepSeconds(1.7);
    }
    Step(2);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level End");
    return Globals::LEVEL_ACCURACY();
  }

  int Started(const std::string& clip, std::size_t since = 0) {
    int n = 0;
    for (const auto& c : ClipsSince(since))
      if (c == clip) ++n;
    return n;
  }
};

}  // namespace slice_tests
