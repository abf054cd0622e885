#pragma once
// Spoken guidance at the cutting table, as in the kitchen: when a level opens a short line
// in the content language says what to do, and a hand draws the next designed cut across
// the pizza with a guide line behind its finger: at once on the first level, and on any
// level after a while without a touch, when the line is said again. The next touch puts
// the hand and its line away. A line waits for a voice still speaking (the result of the
// level before) rather than talking over it.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "game/slice/game.hpp"
#include "game/slice/lines.hpp"

class SliceGuide : public engine::Component {
 public:
  static constexpr const char* kLinePath = "Sounds/slice/voice/slice_start";
  static constexpr float kIdleSeconds = 8;
  static constexpr float kMostWaitSeconds = 6;
  // One drawing of the stroke, and the pause before it is drawn again.
  static constexpr float kDrawSeconds = 1.2f;
  static constexpr float kHoldSeconds = 0.5f;
  // The level whose pizza is shown with the hand from the start.
  static constexpr std::int32_t kFirstLevel = 1;
  // Where the hand and its line are drawn, from the camera (the finger's stroke's depth).
  float drawDepth = 7;

  // Set by the scene.
  engine::Ref<Game> game;
  engine::Ref<engine::GameObject> hand;  // a world sprite of the hint hand
  engine::Ref<Line> guideLine;

  void Start() override;
  void Update() override;

  [[nodiscard]] bool handShown() const;
  [[nodiscard]] const std::shared_ptr<engine::AudioClip>& line() const { return line_; }

 private:
  void Say();
  void ShowHand();
  void HideHand();
  void MoveHand();

  std::shared_ptr<engine::AudioClip> line_;
  float idleSeconds_ = 0;
  float drawnSeconds_ = 0;
  engine::RoutineHandle pending_;
};
