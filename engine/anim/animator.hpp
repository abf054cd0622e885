#pragma once
// A state machine of named states driven by triggers, booleans and float parameters. A
// state may carry a clip of keyframed poses (offset, scale, turn about z, relative to the
// pose the object had when the animator woke), which the animator plays on its object, so
// a trigger shows as motion. It keeps a record of every trigger set, so tests can tell what
// the game asked for.
//
//   AnimatorController c;
//   c.states = {"Idle", "Jump"};
//   c.transitions = {{"*", "jump", "Jump"}};
//   c.clips["Jump"] = {.keys = {{0, {0, 0}}, {0.4f, {0, 2}}, {0.8f, {0, 0}}}, .next = "Idle"};
//   object->AddComponent<Animator>()->SetController(c);
//   ...
//   animator->SetTrigger("jump");  // the object rises 2 units and lands in 0.8 s
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

struct AnimatorTransition {
  std::string from;     // "*": from any state
  std::string trigger;  // the trigger that takes it
  std::string to;
};

// One pose of a clip, relative to the object's rest pose.
struct AnimationKey {
  float time = 0;    // seconds from the clip's start
  Vec2 offset{};     // added to the rest position
  Vec2 scale{1, 1};  // multiplies the rest scale
  float angle = 0;   // degrees about z, added to the rest turn
};

struct AnimationClip {
  std::vector<AnimationKey> keys;  // in time order; poses between keys are interpolated
  bool loop = false;
  // For a clip that does not loop: the state entered when it ends ("": hold the last pose).
  std::string next;
  // A float parameter that scales the play rate: rate = value / speedReference; while the
  // value is 0 or less the clip plays at its own rate.
  std::string speedParameter;
  float speedReference = 1;
  [[nodiscard]] float length() const { return keys.empty() ? 0 : keys.back().time; }
};

struct AnimatorController {
  std::string defaultState = "Idle";
  std::vector<std::string> states;
  std::vector<AnimatorTransition> transitions;
  std::map<std::string, AnimationClip, std::less<>> clips;  // by state; a state may have none
  // Told every state entered, the first included, so a state can also change what the
  // object shows (a face, a picture); may be empty.
  std::function<void(GameObject& object, std::string_view state)> onStateEntered;
};

struct TriggerRecord {
  std::string name;
  std::uint64_t frame;
};

class Animator : public Component {
 public:
  void SetController(AnimatorController controller);
  [[nodiscard]] const AnimatorController& controller() const { return controller_; }

  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value) { floats_[std::string(name)] = value; }
  [[nodiscard]] float GetFloat(std::string_view name) const;
  void SetBool(std::string_view name, bool value) { bools_[std::string(name)] = value; }
  [[nodiscard]] bool GetBool(std::string_view name) const;
  void Play(std::string_view state);

  [[nodiscard]] const std::string& currentState() const { return state_; }
  [[nodiscard]] bool IsInState(std::string_view state) const { return state_ == state; }
  [[nodiscard]] const std::vector<TriggerRecord>& triggerHistory() const { return history_; }
  [[nodiscard]] bool WasTriggered(std::string_view name) const;
  [[nodiscard]] int TimesTriggered(std::string_view name) const;
  [[nodiscard]] double stateTime() const { return stateTime_; }
  // Seconds into the current state's clip, at its play rate.
  [[nodiscard]] double clipTime() const { return clipTime_; }
  // The current play rate of the state's clip (1 without a speed parameter).
  [[nodiscard]] float playRate() const;

  void Awake() override;
  void Update() override;

 private:
  void Enter(const std::string& state);
  void CaptureRest();
  void ApplyPose();
  AnimatorController controller_;
  std::string state_;
  double stateTime_ = 0;
  double clipTime_ = 0;
  std::vector<std::string> pendingTriggers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<TriggerRecord> history_;
  // The pose the clips are relative to, and which parts of it a clip has moved.
  bool restKnown_ = false;
  Vec3 restPosition_{};
  Vec3 restScale_{1, 1, 1};
  Vec3 restEuler_{};
  bool movedPosition_ = false, movedScale_ = false, movedAngle_ = false;
};

}  // namespace engine
