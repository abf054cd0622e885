#pragma once
// The runner's character: the first touch of the screen, in the frame it touches down,
// jumps. A jump is the jump animation with the hit box switched off for 0.8 s, so what
// passes under the character then cannot touch it; the next jump can start 0.3 s after the
// hit box is back. The object's name contains "mox", which is how obstacles know it.
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/resources/assets.hpp"

class PlayerObj : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  static constexpr float kNoHitBoxSeconds = 0.8f;
  static constexpr float kLandingSeconds = 0.3f;

  engine::Ref<engine::BoxCollider2D> boxCol;
  engine::Ref<engine::Animator> anim;
  bool isJump = false;
  bool jumpFlag = false;
  bool isCollide = false;  // hit since the last tile recycle
  Clip jump1, jump2;       // set by the scene

  void Awake() override;
  void Update() override;
  void DoJump();

 private:
  engine::Routine corDoJump();
};
