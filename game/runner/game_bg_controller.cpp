/*
 * Turns time played into speed, distance and fresh ground. On each frame that GameSceneController
 * has neither stopped nor ended, SpeedCheck advances the play time and starts or caps a ramp, then
 * TryInfiniteMove recycles passed tiles, scrolls the strip and sends its offset back as the score.
 * bgObjs and tailObj must stay in step: the front of the ring is the next tile to move, and
 * tailObj fixes where it lands. Awake has to fill both before the first Update.
 */
#include "game/runner/game_bg_controller.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/gentle_runner.hpp"
#include "game/runner/obstacle_obj.hpp"
#include "game/runner/player_obj.hpp"

void GameBGController::Awake() {
  gentle = runner::GentleRunner::Enabled();
  bgObjs.clear();
  const std::size_t tiles = gameObject().childCount();
  for (std::size_t i = 0; i < tiles; ++i) {
    engine::GameObject* tile = gameObject().GetChild(i);
    tile->transform().SetLocalPosition({static_cast<float>(i) * xFlag, 0, 0});
    bgObjs.emplace_back(tile);
  }
  if (tiles > 0)
    tailObj = gameObject().GetChild(tiles - 1);
  else
    engine::Log::Error("GameBGController: the strip has no tiles");
}

void GameBGController::Start() {
  const GameSceneController* controller = GameSceneController::Instance();
  engine::GameObject* root = controller ? controller->playerObj.get() : nullptr;
  if (root && root->childCount() > 0) playerObj = root->GetChild(0)->GetComponent<PlayerObj>();
  if (!playerObj) engine::Log::Error("GameBGController: no character to follow");
}

void GameBGController::Update() {
  const GameSceneController* controller = GameSceneController::Instance();
  if (!controller || controller->gameEnd || controller->gameStop) return;
  SpeedCheck();
  TryInfiniteMove();
}

void GameBGController::SpeedCheck() {
  PlayerObj* player = playerObj.get();
  // A collision freezes the play time, and with it the start of new ramps, until UpdateHeadTailObj
  // clears isCollide at the next recycle.
  if (player && player->isCollide) return;
  // With the default values four ramps end at exactly 25, which is not above the threshold, so the
  // fifth ramp triggers this, once.
  if (moveSpeed > kSpeedAnimationThreshold && !speedFlag) {
    speedFlag = true;
    if (engine::Animator* anim = player ? player->anim.get() : nullptr)
      anim->SetFloat("speed", moveSpeed);
  }
  playTime += engine::Time::deltaTime();
  if (gentle && playTime >= runner::GentleRunner::kCapSeconds) {
    if (!speedCapped_) {
      // A ramp may be half done here, so it is stopped where it stands; left running, it would
      // push the speed past what TopSpeed reports once capped.
      StopRoutine(speedUpRoutine);
      speedUpRoutine.reset();
      speedCapped_ = true;
      engine::Log::Info("GameBGController: the gentle runner keeps the speed at " +
                        std::to_string(moveSpeed));
    }
    return;
  }
  // Second 0 counts too, so the first ramp begins at once. The handle check keeps one ramp at a
  // time, as the condition holds for a whole second of frames.
  const auto wholeSeconds = static_cast<std::int64_t>(std::floor(playTime));
  if (wholeSeconds % 5 == 0 && !speedUpRoutine.IsRunning())
    speedUpRoutine = StartRoutine(corSpeedUp());
}

engine::Routine GameBGController::corSpeedUp() {
  const float base = moveSpeed;
  float amount = 0;
  float played = playTime;
  while (amount < increaseAmount) {
    moveSpeed = base + amount;
    // The gentle runner's speed grows only while the child plays, so its top is known.
    amount += kRampGrowthPerSecond *
              (gentle ? std::max(0.0f, playTime - played) : engine::Time::deltaTime());
    played = playTime;
    co_await engine::NextFrame();
  }
  // The last pass leaves moveSpeed just under the target, so the end speed is set outright: from 5
  // it becomes exactly 10.
  moveSpeed = base + increaseAmount;
  speedUpRoutine.reset();
}

float GameBGController::TopSpeed() const {
  if (speedCapped_) return moveSpeed;
  // The gentle speed gains at most one unit per second played: at speed 8 after 3 seconds, 10
  // seconds remain and the bound is 18.
  const float remaining = std::max(0.0f, runner::GentleRunner::kCapSeconds - playTime);
  return moveSpeed + kRampGrowthPerSecond * remaining;
}

void GameBGController::TryInfiniteMove() {
  engine::Transform& t = transform();
  engine::Vec3 p = t.localPosition();
  // k drops by one when a whole tile width has gone by: x at -29.5 still gives 0, while -29.7
  // gives -1 and recycles once.
  const float k = std::ceil(p.x / xFlag);
  if (k != oldFlag) {
    // Fast enough to pass more than one tile in a frame, the strip recycles each of them,
    // or the tiles would fall behind and the ground run out under the character.
    const float passed = std::max(1.0f, oldFlag - k);
    for (float i = 0; i < passed; ++i) InfiniteMove();
  }
  oldFlag = k;
  p.x -= moveSpeed * engine::Time::deltaTime();
  t.SetLocalPosition(p);
  if (GameSceneController* controller = GameSceneController::Instance())
    controller->SetCurScore(static_cast<std::int64_t>(std::trunc(-p.x)));
}

void GameBGController::InfiniteMove() {
  UpdateHeadTailObj();
  ObjectRandomActivate();
}

void GameBGController::UpdateHeadTailObj() {
  if (bgObjs.empty()) return;
  engine::GameObject* head = bgObjs.front().get();
  std::rotate(bgObjs.begin(), bgObjs.begin() + 1, bgObjs.end());
  if (PlayerObj* player = playerObj.get()) player->isCollide = false;
  if (!head) return;
  engine::GameObject* obstacle = head->childCount() > 0 ? head->GetChild(0) : nullptr;
  if (auto* own = obstacle ? obstacle->GetComponent<ObstacleObj>() : nullptr) {
    own->canCollide = true;
    if (engine::Animator* anim = own->anim.get()) anim->SetTrigger("idle");
  } else if (obstacle && obstacle->childCount() > 0) {
    if (auto* inner = obstacle->GetChild(0)->GetComponent<ObstacleObj>()) inner->canCollide = true;
  }
  // tailObj is still the old right-most tile here; reassigning it first would place the head
  // relative to itself.
  const engine::GameObject* tail = tailObj.get();
  const float tailX = tail ? tail->transform().localPosition().x : 0;
  head->transform().SetLocalPosition({tailX + xFlag, 0, 0});
  tailObj = head;
  engine::SetActiveIfAlive(storeObj, false);
  ++recycles_;
}

void GameBGController::ObjectRandomActivate() {
  engine::GameObject* tail = tailObj.get();
  if (!tail || tail->childCount() == 0) return;
  engine::GameObject* obstacle = tail->GetChild(0);
  bool shown = engine::Random::Range(0, 3) == 0;
  if (shown && gentle) shown = KeepsGentleGap(obstacle);
  obstacle->SetActive(shown);
}

bool GameBGController::KeepsGentleGap(const engine::GameObject* obstacle) const {
  const PlayerObj* player = playerObj.get();
  if (!player) return true;
  const float distance = obstacle->transform().position().x - player->transform().position().x;
  // The obstacle is left out of its own comparison, since it may still be active from its last
  // pass.
  return runner::KeepsTheGap(runner::ArrivalOnStrip(distance, moveSpeed, TopSpeed()), obstacle);
}
