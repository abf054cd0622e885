#pragma once
#include <vector>

// An obstacle on a background tile (or flying): when the character's hit box enters its
// trigger area it reacts once (its sound, the character's bump, a blink) and reports the hit
// to the controller, which decides whether it costs a heart. A pit (`animFlag`) swallows the
// character and raises its tile's moving part; a hurdle wobbles. It can hit again once its
// tile is recycled.
#include "engine/anim/animator.hpp"
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/render/sprite_renderer.hpp"

class ObstacleObj : public engine::Component, public engine::ITriggerHandler2D {
 public:
  // The tile's moving part (child 1 of the obstacle's parent) of a pit, raised and lowered.
  static constexpr engine::Vec3 kPitPartRaised{8.99f, -7.88f, 0};
  static constexpr engine::Vec3 kPitPartLowered{8.99f, -10.88f, 0};
  static constexpr float kBlinkSeconds = 0.3f;

  engine::Ref<engine::BoxCollider2D> boxCol;
  engine::Ref<engine::Animator> anim;
  bool animFlag = false;  // a pit
  bool canCollide = true;

  void Awake() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void ObstacleAnim(engine::GameObject* moxCollide);
  // A reaction cut short (the tile is recycled and its obstacle hidden mid-blink) leaves
  // nothing see-through and no pit part raised.
  void OnDisable() override;

 private:
  std::vector<engine::Ref<engine::SpriteRenderer>> blinking_;
  bool pitPartRaised_ = false;
  engine::Routine corObstacleAnim(engine::Ref<engine::GameObject> moxCollide);
  void PlacePitPart(engine::Vec3 position);
};
