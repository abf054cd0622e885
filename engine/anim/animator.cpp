/*
 * Runs a trigger-driven state machine and plays the current state's clip on the object's
 * transform. SetController, Play, a matching trigger and the end of a clip all go through Enter,
 * which restarts both clocks and then tells the controller's callback. Update advances the clocks,
 * takes at most one trigger transition, then at most one clip hand-over, and writes the pose last.
 * Poses are computed from a rest pose captured once, so the motion of one frame does not pile up
 * on the last.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/time.hpp"

namespace engine {
namespace {

// Holds the first key before its time and the last key after its own; in between it blends the two
// neighbours. With keys at 0, 0.4 and 0.8 s and heights 0, 2 and 0, time 0.1 gives t = 0.25, e =
// 0.15625 and a height of about 0.31.
AnimationKey Sample(const AnimationClip& clip, double time) {
  const auto& keys = clip.keys;
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front();
  if (time >= keys.back().time) return keys.back();
  for (std::size_t i = 1; i < keys.size(); ++i) {
    const AnimationKey& b = keys[i];
    if (time > b.time) continue;
    const AnimationKey& a = keys[i - 1];
    const float span = b.time - a.time;
    const float t = span > 0 ? static_cast<float>((time - a.time) / span) : 1.0f;
    // Eased, so a bounce slows at its top as a thrown thing does.
    const float e = t * t * (3 - 2 * t);
    AnimationKey out;
    out.time = static_cast<float>(time);
    out.offset = a.offset + (b.offset - a.offset) * e;
    out.scale = a.scale + (b.scale - a.scale) * e;
    out.angle = a.angle + (b.angle - a.angle) * e;
    return out;
  }
  return keys.back();
}

// Tests the whole clip, not the current pose: a clip that moves the object also passes through
// neutral poses, and those must be written too.
bool MovesPosition(const AnimationClip& c) {
  return std::any_of(c.keys.begin(), c.keys.end(),
                     [](const AnimationKey& k) { return k.offset.x != 0 || k.offset.y != 0; });
}
bool MovesScale(const AnimationClip& c) {
  return std::any_of(c.keys.begin(), c.keys.end(),
                     [](const AnimationKey& k) { return k.scale.x != 1 || k.scale.y != 1; });
}
bool MovesAngle(const AnimationClip& c) {
  return std::any_of(c.keys.begin(), c.keys.end(),
                     [](const AnimationKey& k) { return k.angle != 0; });
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
  controller_ = std::move(controller);
  Enter(controller_.defaultState);
}

void Animator::Awake() {
  CaptureRest();
  // SetController may already have entered a state before the object woke; entering it again would
  // call onStateEntered twice.
  if (state_.empty()) Enter(controller_.defaultState);
}

void Animator::CaptureRest() {
  // A later capture would take a pose in mid-clip for the rest pose, and the object would drift.
  if (restKnown_) return;
  restKnown_ = true;
  restPosition_ = transform().localPosition();
  restScale_ = transform().localScale();
  restEuler_ = transform().localEulerAngles();
}

void Animator::Enter(const std::string& state) {
  state_ = state;
  stateTime_ = 0;
  clipTime_ = 0;
  if (controller_.onStateEntered) controller_.onStateEntered(gameObject(), state_);
}

void Animator::SetTrigger(std::string_view name) {
  history_.push_back({std::string(name), Time::frameCount()});
  // Two calls with one name before an Update leave two history records but a single pending
  // trigger, so they cause one transition.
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

bool Animator::WasTriggered(std::string_view name) const { return TimesTriggered(name) > 0; }

int Animator::TimesTriggered(std::string_view name) const {
  return static_cast<int>(std::count_if(history_.begin(), history_.end(),
                                        [&](const TriggerRecord& r) { return r.name == name; }));
}

float Animator::playRate() const {
  auto it = controller_.clips.find(state_);
  if (it == controller_.clips.end() || it->second.speedParameter.empty()) return 1;
  // A value of 6 with a reference of 3 plays the clip at twice its speed. A parameter that was
  // never set reads as 0 and leaves the rate at 1.
  const float value = GetFloat(it->second.speedParameter);
  const float reference = it->second.speedReference > 0 ? it->second.speedReference : 1;
  return value > 0 ? value / reference : 1;
}

void Animator::Update() {
  const float dt = Time::deltaTime();
  stateTime_ += dt;
  clipTime_ += static_cast<double>(dt) * playRate();
  // A trigger stays set until a transition uses it, as a state machine expects.
  for (const auto& t : controller_.transitions) {
    if (t.from != "*" && t.from != state_) continue;
    auto it = std::find(pendingTriggers_.begin(), pendingTriggers_.end(), t.trigger);
    if (it == pendingTriggers_.end()) continue;
    // Used up before Enter, so a callback that sets the same trigger again leaves it pending for a
    // later frame.
    pendingTriggers_.erase(it);
    Enter(t.to);
    // Other pending triggers wait for the next Update, where they are matched against the new
    // state.
    break;
  }
  // A clip that has played out hands over to its next state.
  auto clip = controller_.clips.find(state_);
  // Looks at the state after any transition, so a trigger wins over a clip ending in the same
  // frame. Time past the clip's end is dropped: the next state starts at 0.
  if (clip != controller_.clips.end() && !clip->second.loop && !clip->second.next.empty() &&
      clipTime_ >= clip->second.length())
    Enter(clip->second.next);
  ApplyPose();
}

void Animator::ApplyPose() {
  if (controller_.clips.empty()) return;
  CaptureRest();
  Transform& t = transform();
  auto it = controller_.clips.find(state_);
  if (it == controller_.clips.end() || it->second.keys.empty()) {
    // A state without motion shows the rest pose.
    if (movedPosition_) t.SetLocalPosition(restPosition_);
    if (movedScale_) t.SetLocalScale(restScale_);
    if (movedAngle_) t.SetLocalEulerAngles(restEuler_);
    movedPosition_ = movedScale_ = movedAngle_ = false;
    return;
  }
  const AnimationClip& clip = it->second;
  double time = clipTime_;
  // clipTime_ itself keeps growing; only the sampling time wraps, so 2.0 s into a 0.8 s loop shows
  // the pose at 0.4 s.
  if (clip.loop && clip.length() > 0) time = std::fmod(time, static_cast<double>(clip.length()));
  const AnimationKey pose = Sample(clip, time);
  // The moved flag gives one extra write after a clip that moved the object: the new clip's offset
  // is zero, so this puts the rest position back. After that the position is left alone and other
  // code may set it. Scale and angle follow the same rule.
  if (MovesPosition(clip) || movedPosition_) {
    t.SetLocalPosition(
        {restPosition_.x + pose.offset.x, restPosition_.y + pose.offset.y, restPosition_.z});
    movedPosition_ = MovesPosition(clip);
  }
  if (MovesScale(clip) || movedScale_) {
    t.SetLocalScale({restScale_.x * pose.scale.x, restScale_.y * pose.scale.y, restScale_.z});
    movedScale_ = MovesScale(clip);
  }
  if (MovesAngle(clip) || movedAngle_) {
    t.SetLocalEulerAngles({restEuler_.x, restEuler_.y, restEuler_.z + pose.angle});
    movedAngle_ = MovesAngle(clip);
  }
}

}  // namespace engine
