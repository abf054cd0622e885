#pragma once
// A state machine of named states driven by triggers, booleans and float parameters.
// It keeps a record of every trigger set, so tests can tell what the game asked for.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {

struct AnimatorTransition {
  std::string from;     // "*": from any state
  std::string trigger;  // the trigger that takes it
  std::string to;
};

struct AnimatorController {
  std::string defaultState = "Idle";
  std::vector<std::string> states;
  std::vector<AnimatorTransition> transitions;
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
  [[nodiscard]] double stateTime() const { return stateTime_; }

  void Awake() override;
  void Update() override;

 private:
  void Enter(const std::string& state);
  AnimatorController controller_;
  std::string state_;
  double stateTime_ = 0;
  std::vector<std::string> pendingTriggers_;
  std::map<std::string, float, std::less<>> floats_;
  std::map<std::string, bool, std::less<>> bools_;
  std::vector<TriggerRecord> history_;
};

}  // namespace engine
