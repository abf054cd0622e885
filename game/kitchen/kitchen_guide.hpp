#pragma once
// Spoken guidance in the kitchen. Each step that asks something of the child opens with a
// short line in the content language saying what to do. When the child has not touched
// the screen for a while, the step's hint hand comes up and the line is said again; Maru's
// face in the corner says it again whenever it is tapped. A line never cuts into a voice
// that is already speaking (an ingredient's or a sauce's name): it waits for it to end.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "game/kitchen/step_type.hpp"

class KitchenGuide : public engine::Component {
 public:
  static constexpr std::size_t kSteps = static_cast<std::size_t>(StepType::End) + 1;
  // How long a child may sit without touching before the guidance comes again. It is
  // counted from the step's start, not from the line's end: the oven bakes for only ten
  // seconds, and its reminder must come while the marker can still be saved.
  static constexpr float kIdleSeconds = 8;
  // A line that has waited this long for another voice gives up, rather than coming
  // long after the moment it was meant for.
  static constexpr float kMostWaitSeconds = 6;

  // Set by the scene: the line's resource path by step (empty: that step says nothing)
  // and the hint hand that comes with it (none: the line comes alone).
  std::array<std::string, kSteps> linePaths{};
  std::array<engine::Ref<engine::GameObject>, kSteps> hintHands{};

  void Awake() override;
  void Update() override;
  void OnDisable() override;

  // Maru's face: the current step's line again, at once or once the voice speaking ends.
  void DoGuide();

  // For tests and tools: the line loaded for a step, in the content language.
  [[nodiscard]] const std::shared_ptr<engine::AudioClip>& LineOf(StepType step) const;

 private:
  void Say(StepType step, bool withHand);
  void HideHands();

  std::array<std::shared_ptr<engine::AudioClip>, kSteps> lines_{};
  StepType seenStep_ = StepType::Dummy;
  float idleSeconds_ = 0;
  std::uint64_t handsShownFrame_ = 0;
  engine::RoutineHandle pending_;
};
