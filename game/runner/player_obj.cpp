/*
 * Turns a fresh touch into a timed jump. Update holds the conditions, DoJump starts the routine,
 * and isJump stays set until the routine ends, which keeps jumps from overlapping.
 */
#include "game/runner/player_obj.hpp"

#include "engine/input/input.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using Lumora::Util::LumoSoundManager;

void PlayerObj::Awake() {
  if (!boxCol) boxCol = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void PlayerObj::Update() {
  if (engine::Input::touchCount() < 1) return;
  const engine::Touch touch = engine::Input::GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began || isJump) return;
  const GameSceneController* controller = GameSceneController::Instance();
  if (!controller || controller->gameEnd || controller->gameStop) return;
  DoJump();
}

// Checks nothing itself; the guards against a second jump or a stopped game are in Update.
void PlayerObj::DoJump() { StartRoutine(corDoJump()); }

engine::Routine PlayerObj::corDoJump() {
  isJump = true;
  // The flag flips with each jump, so the sounds alternate, starting with jump1.
  const Clip& clip = jumpFlag ? jump2 : jump1;
  if (clip) LumoSoundManager::Instance()->PlaySound(clip, 1);
  jumpFlag = !jumpFlag;
  if (engine::Animator* a = anim.get()) a->SetTrigger("jump");
  if (engine::BoxCollider2D* box = boxCol.get()) box->SetEnabled(false);
  co_await engine::Seconds(kNoHitBoxSeconds);
  // Fetched again because the collider may have gone during the wait.
  if (engine::BoxCollider2D* box = boxCol.get()) box->SetEnabled(true);
  co_await engine::Seconds(kLandingSeconds);
  isJump = false;
}
