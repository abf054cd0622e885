#pragma once
// Checks that a grown-up is present before the settings popup leaves the game (document
// links). It is shown over the object it is asked from, asks a fresh question each time
// (GateQuestion) and reports pass or fail exactly once: a wrong answer, the close button
// and the gate going away unanswered (its popup closed, the scene changed) all fail.
#include <functional>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "game/settings/gate_question.hpp"

class ParentalGate : public engine::Component {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/ParentalGate";
  using Answer = std::function<void(bool passed)>;

  // Shows a gate as the last child of `over`, so it covers it and takes its touches.
  // Without the prefab the answer is a fail at once, with an error line.
  static ParentalGate* Ask(engine::GameObject& over, Answer answered);

  // Set by the prefab.
  engine::Text* questionText = nullptr;
  engine::Text* answerText = nullptr;

  // The keypad's bindings.
  void PressDigit(int digit);
  void PressErase();
  void Cancel();

  [[nodiscard]] const GateQuestion& question() const { return question_; }
  [[nodiscard]] const std::vector<int>& typed() const { return typed_; }

  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowTexts();
  void Report(bool passed);

  Answer answered_;
  GateQuestion question_;
  std::vector<int> typed_;
  engine::Ref<engine::Text> questionRef_;
  engine::Ref<engine::Text> answerRef_;
};
