#pragma once
// The 2D physics step: bodies integrate at a fixed step (as many steps as the frame's time
// holds, the rest carried to the next frame, so a path does not depend on the frame rate),
// and trigger contacts that begin this frame are told to the components of both objects. A collider
// that is switched off leaves its contacts, so switched on again inside a trigger it enters again.
#include <utility>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/physics2d/collider2d.hpp"

namespace engine {

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };
  BodyType bodyType = BodyType::Dynamic;
  Vec2 velocity{};
  float gravityScale = 1;
  float mass = 1;
  // An instant change of momentum: the velocity changes by impulse / mass.
  void AddImpulse(Vec2 impulse) { velocity = velocity + impulse / (mass > 0 ? mass : 1); }
  void OnEnable() override;
  void OnDisable() override;
};

class Physics2D final : public FrameSystem {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D() override;
  [[nodiscard]] static Physics2D* Current();

  // The run's gravity and integration step (seconds of game time); a run starts with the
  // defaults.
  static constexpr Vec2 kDefaultGravity{0, -9.81f};
  static constexpr float kDefaultFixedDeltaTime = 1.0f / 60.0f;
  [[nodiscard]] static Vec2 gravity();
  static void SetGravity(Vec2 gravity);
  [[nodiscard]] static float fixedDeltaTime();
  static void SetFixedDeltaTime(float seconds);
  // At most this many steps in one frame, so a long stall cannot freeze the game catching up.
  static constexpr int kMaxStepsPerFrame = 8;

  // The first live collider (in creation order) that contains the world point.
  [[nodiscard]] static Collider2D* OverlapPoint(Vec2 world);

  void Physics() override;

  void Track(Collider2D* collider) { colliders_.emplace_back(collider); }
  void Untrack(Collider2D* collider);
  void Track(Rigidbody2D* body) { bodies_.emplace_back(body); }
  void Untrack(Rigidbody2D* body);

 private:
  void Integrate(float dt);
  void DetectContacts();
  float carried_ = 0;  // game time not yet integrated
  // Live colliders and bodies, in the order they were switched on.
  std::vector<Ref<Collider2D>> colliders_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  Engine& engine_;
  using Contact = std::pair<Ref<Collider2D>, Ref<Collider2D>>;
  std::vector<Contact> contacts_;
  std::vector<Collider2D*> liveScratch_;
  std::vector<Contact> nowScratch_, beganScratch_, endedScratch_;
  Physics2D* previous_ = nullptr;
};

}  // namespace engine
