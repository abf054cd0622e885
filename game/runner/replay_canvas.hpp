#pragma once
// The first game-over canvas: the score, the best, the character's reaction, the continue
// button (a box for a second chance) and the close button; left alone for five seconds it
// starts a new run.
#include <memory>

#include "engine/core/object.hpp"
#include "engine/resources/assets.hpp"
#include "game/runner/auto_move_countdown.hpp"

class ReplayCanvas : public AutoMoveCountdown {
 public:
  engine::Ref<engine::GameObject> adsBtn;
  std::shared_ptr<engine::Sprite> adsBtnSprite, adsBtnPressSprite;

  void Awake() override;
};
