/*
 * Handles the moment the character enters an obstacle. OnTriggerEnter2D lets the first contact
 * through, plays the sound and animation for a pit or a hurdle, tells the controller, marks the
 * player as hit and starts the blink routine. That routine and OnDisable share blinking_ and
 * pitPartRaised_, which record what still has to be put back if the obstacle is hidden halfway.
 */
#include "game/runner/obstacle_obj.hpp"

#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/player_obj.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using Lumora::Util::LumoSoundManager;

namespace {

bool IsCharacter(const engine::GameObject& object) {
  return object.name().find("mox") != std::string::npos;
}

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip) LumoSoundManager::Instance()->PlaySound(clip, 1);
}

void Trigger(engine::GameObject& object, const char* trigger) {
  if (auto* animator = object.GetComponent<engine::Animator>()) animator->SetTrigger(trigger);
}

std::vector<engine::Ref<engine::SpriteRenderer>> Refs(const engine::GameObject& root) {
  std::vector<engine::Ref<engine::SpriteRenderer>> out;
  for (engine::SpriteRenderer* renderer : engine::SpriteRenderersOf(root))
    out.emplace_back(renderer);
  return out;
}

}  // namespace

void ObstacleObj::Awake() {
  if (!boxCol) boxCol = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!anim) anim = gameObject().GetComponent<engine::Animator>();
}

void ObstacleObj::PlacePitPart(engine::Vec3 position) {
  engine::GameObject* tile = gameObject().parent();
  // The part is child 1, so a parent with fewer than two children is left alone.
  if (tile && tile->childCount() > 1) tile->GetChild(1)->transform().SetLocalPosition(position);
}

void ObstacleObj::OnTriggerEnter2D(engine::Collider2D& other) {
  engine::GameObject& mox = other.gameObject();
  if (!IsCharacter(mox) || !canCollide) return;
  // Closed before any reaction, so a second entry during the blink cannot report another hit.
  // Nothing in this class opens it again.
  canCollide = false;
  GameSceneController* controller = GameSceneController::Instance();
  if (animFlag) {
    PlacePitPart(kPitPartRaised);
    pitPartRaised_ = true;
    if (controller) Play(controller->fall_01);
    Trigger(mox, "bump2");
  } else {
    if (gameObject().name().find("03") != std::string::npos) {
      if (controller) Play(controller->fail_02);
      Trigger(mox, "bump3");
    } else {
      if (controller) Play(controller->fail_03);
      Trigger(mox, "bump1");
    }
    if (engine::Animator* a = anim.get()) a->SetTrigger("huddle");
  }
  if (controller) controller->DoObstacle();
  if (auto* player = mox.GetComponent<PlayerObj>()) player->isCollide = true;
  ObstacleAnim(&mox);
}

void ObstacleObj::ObstacleAnim(engine::GameObject* moxCollide) {
  StartRoutine(corObstacleAnim(moxCollide));
}

// A hurdle blinks itself in 8 steps of 0.3 s, 2.4 s in all. A pit waits 1 s, then blinks the
// character in 4 steps. Even steps hide and odd ones show, so the step count must stay even to end
// visible.
engine::Routine ObstacleObj::corObstacleAnim(engine::Ref<engine::GameObject> moxCollide) {
  constexpr engine::Color kHidden{1, 1, 1, 0};
  constexpr engine::Color kShown = engine::Color::White();
  if (!animFlag) {
    blinking_ = Refs(gameObject());
    for (int i = 0; i < 8; ++i) {
      engine::SetSpriteColors(blinking_, i % 2 == 0 ? kHidden : kShown);
      co_await engine::Seconds(kBlinkSeconds);
    }
    blinking_.clear();
    co_return;
  }
  engine::GameObject* mox = moxCollide.get();
  blinking_ = mox ? Refs(*mox) : std::vector<engine::Ref<engine::SpriteRenderer>>{};
  co_await engine::Seconds(1);
  for (int i = 0; i < 4; ++i) {
    engine::SetSpriteColors(blinking_, i % 2 == 0 ? kHidden : kShown);
    co_await engine::Seconds(kBlinkSeconds);
    // First reached 1.3 s after the pit reaction starts; later passes set the same position again.
    PlacePitPart(kPitPartLowered);
    pitPartRaised_ = false;
  }
  blinking_.clear();
}

void ObstacleObj::OnDisable() {
  // The list holds renderers only while a blink is under way, so after a finished one this changes
  // no colours.
  engine::SetSpriteColors(blinking_, engine::Color::White());
  blinking_.clear();
  if (pitPartRaised_) PlacePitPart(kPitPartLowered);
  pitPartRaised_ = false;
}
