#include "game/settings/parental_gate.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/back_handler.hpp"
#include "game/services/platform/language.hpp"

namespace {

constexpr const char* kEmptySlot = "_";

}  // namespace

ParentalGate* ParentalGate::Ask(engine::GameObject& over, Answer answered) {
  engine::GameObject* root = engine::Prefabs::Instantiate(kPrefabPath, &over);
  auto* gate = root ? root->GetComponent<ParentalGate>() : nullptr;
  if (!gate) {
    engine::Log::Error("ParentalGate: the prefab " + std::string(kPrefabPath) +
                       " cannot be shown; the gate counts as not passed");
    if (root) engine::World::Require().Destroy(root);
    if (answered) answered(false);
    return nullptr;
  }
  root->SetAsLastSibling();
  gate->answered_ = std::move(answered);
  return gate;
}

void ParentalGate::Awake() {
  questionRef_ = questionText;
  answerRef_ = answerText;
  question_ = GateQuestion::Draw();
  ShowTexts();
  // The back key is the close button: the gate is not passed.
  engine::Ref<ParentalGate> self = this;
  gameObject().AddComponent<engine::BackHandler>()->onBack = [self] {
    if (ParentalGate* gate = self.get()) gate->Cancel();
  };
}

void ParentalGate::OnDestroy() {
  if (answered_) {
    engine::Log::Info("ParentalGate: closed without an answer, not passed");
    Answer answered = std::exchange(answered_, nullptr);
    answered(false);
  }
}

void ParentalGate::PressDigit(int digit) {
  if (!answered_) return;  // answered already, waiting to go
  if (digit < 0 || digit > 9) {
    engine::Log::Warning("ParentalGate: the keypad sent " + std::to_string(digit) +
                         ", not a digit; ignored");
    return;
  }
  typed_.push_back(digit);
  ShowTexts();
  if (typed_.size() < question_.digits().size()) return;
  const bool passed = question_.IsAnsweredBy(typed_);
  engine::Log::Info(passed ? "ParentalGate: passed" : "ParentalGate: wrong answer, not passed");
  Report(passed);
}

void ParentalGate::PressErase() {
  if (typed_.empty() || !answered_) return;
  typed_.pop_back();
  ShowTexts();
}

void ParentalGate::Cancel() {
  if (!answered_) return;
  engine::Log::Info("ParentalGate: cancelled, not passed");
  Report(false);
}

void ParentalGate::ShowTexts() {
  if (engine::Text* text = questionRef_.get())
    text->text = question_.Words(Lumora::Util::LumoLanguageManager::ContentsLanguage());
  if (engine::Text* text = answerRef_.get()) {
    std::string slots;
    for (std::size_t i = 0; i < question_.digits().size(); ++i) {
      if (!slots.empty()) slots += ' ';
      slots += i < typed_.size() ? std::to_string(typed_[i]) : kEmptySlot;
    }
    text->text = slots;
  }
}

void ParentalGate::Report(bool passed) {
  Answer answered = std::exchange(answered_, nullptr);
  engine::World::Require().Destroy(&gameObject());
  answered(passed);
}
