/*
 * Runs the countdown as a routine that ends by loading the game scene; shown_ stays set, so
 * enabling the canvas again after a hide does not restart it.
 */
#include "game/runner/auto_move_countdown.hpp"

#include <string>

#include "engine/core/scene_manager.hpp"

void AutoMoveCountdown::OnEnable() {
  if (shown_) return;
  shown_ = true;
  autoMoveRoutine = StartRoutine(corAutoMove());
}

void AutoMoveCountdown::OnDisable() { StopRoutine(autoMoveRoutine); }

engine::Routine AutoMoveCountdown::corAutoMove() {
  for (int i = kSeconds; i >= 1; --i) {
    if (engine::Text* label = countText.get()) label->text = std::to_string(i);
    co_await engine::Seconds(1);
  }
  engine::SceneManager::LoadScene("GameScene");
}
