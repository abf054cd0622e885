#include "engine/anim/animator.hpp"

#include <algorithm>

#include "engine/core/time.hpp"

namespace engine {

void Animator::SetController(AnimatorController controller) {
  controller_ = std::move(controller);
  Enter(controller_.defaultState);
}

void Animator::Awake() {
  if (state_.empty()) Enter(controller_.defaultState);
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
}

void Animator::SetTrigger(std::string_view name) {
  history_.push_back({std::string(name), Time::frameCount()});
  if (std::find(pendingTriggers_.begin(), pendingTriggers_.end(), name) == pendingTriggers_.end())
    pendingTriggers_.emplace_back(name);
}

void Animator::ResetTrigger(std::string_view name) { std::erase(pendingTriggers_, name); }

float Animator::GetFloat(std::string_view name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::GetBool(std::string_view name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

void Animator::Play(std::string_view state) { Enter(std::string(state)); }

bool Animator::WasTriggered(std::string_view name) const {
  return std::any_of(history_.begin(), history_.end(),
                     [&](const TriggerRecord& r) { return r.name == name; });
}

void Animator::Update() {
  stateTime_ += Time::deltaTime();
  // A trigger stays set until a transition uses it, as a state machine expects.
  for (const auto& t : controller_.transitions) {
    if (t.from != "*" && t.from != state_) continue;
    auto it = std::find(pendingTriggers_.begin(), pendingTriggers_.end(), t.trigger);
    if (it == pendingTriggers_.end()) continue;
    pendingTriggers_.erase(it);
    Enter(t.to);
    break;
  }
}

}  // namespace engine
