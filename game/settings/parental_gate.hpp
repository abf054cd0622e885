#pragma once
// Checks that a grown-up is present before the game leaves for a document or a grown-ups'
// place. It is shown over the object it is asked from and reports pass or fail exactly
// once: the right answer passes; the close button and the gate going away unanswered (its
// popup closed, the scene changed) fail. A wrong answer asks a new question and rests the
// keys for a while that grows with each wrong answer in a row (GatePause), with a gentle
// line to the grown-up; the gate stays until it is passed or closed.
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "game/settings/gate_question.hpp"

class ParentalGate : public engine::Component {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/ParentalGate";
  // How faint the resting keys are.
  static constexpr float kRestingKeysAlpha = 0.35f;
  using Answer = std::function<void(bool passed)>;

  // Shows a gate as the last child of `over`, so it covers it and takes its touches.
  // Without the prefab the answer is a fail at once, with an error line.
  static ParentalGate* Ask(engine::GameObject& over, Answer answered);

  // Set by the prefab.
  engine::Text* questionText = nullptr;
  engine::Text* answerText = nullptr;
  engine::Text* waitText = nullptr;       // shown while the keys rest
  engine::CanvasGroup* keypad = nullptr;  // faint and untouchable while the keys rest

  // The keypad's bindings; keys pressed while they rest are ignored.
  void PressDigit(int digit);
  void PressErase();
  void Cancel();

  [[nodiscard]] const GateQuestion& question() const { return question_; }
  [[nodiscard]] const std::vector<int>& typed() const { return typed_; }
  [[nodiscard]] bool resting() const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void ShowTexts();
  void ShowRest();
  void Report(bool passed);

  Answer answered_;
  GateQuestion question_;
  std::vector<int> typed_;
  bool shownResting_ = false;
  engine::Ref<engine::Text> questionRef_;
  engine::Ref<engine::Text> answerRef_;
  engine::Ref<engine::Text> waitRef_;
  engine::Ref<engine::CanvasGroup> keypadRef_;
};
