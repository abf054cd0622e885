/*
 * Runs one gate from question to answer: Ask creates it and stores the callback, PressDigit
 * collects digits until there are as many as the question has, and Report or OnDestroy hands the
 * result back. A filled `answered_` means the gate is still waiting; whoever answers empties it
 * first, so a later key, Cancel or OnDestroy finds nothing to report. The rest after a wrong
 * answer is kept in GatePause, not in the gate, and ShowRest copies its state to the keypad and
 * the texts.
 */
#include "game/settings/parental_gate.hpp"

#include <string>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/back_handler.hpp"
#include "game/services/platform/language.hpp"
#include "game/settings/gate_pause.hpp"

namespace {

constexpr const char* kEmptySlot = "_";

// Unscaled, so a rest runs out even while the game's time scale is 0.
double Now() { return engine::Time::unscaledTime(); }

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

bool ParentalGate::resting() const { return GatePause::OfRun().RestingAt(Now()); }

void ParentalGate::Awake() {
  questionRef_ = questionText;
  answerRef_ = answerText;
  waitRef_ = waitText;
  keypadRef_ = keypad;
  question_ = GateQuestion::Draw();
  ShowTexts();
  // The back key is the close button: the gate is not passed.
  engine::Ref<ParentalGate> self = this;
  gameObject().AddComponent<engine::BackHandler>()->onBack = [self] {
    if (ParentalGate* gate = self.get()) gate->Cancel();
  };
  ShowRest();
}

void ParentalGate::Update() {
  // A rest ends by time passing, with no call to announce it, so each frame compares the live
  // state with the one last shown and touches the widgets only on a change.
  if (resting() != shownResting_) ShowRest();
}

void ParentalGate::OnDestroy() {
  if (answered_) {
    engine::Log::Info("ParentalGate: closed without an answer, not passed");
    Answer answered = std::exchange(answered_, nullptr);
    answered(false);
  }
}

void ParentalGate::PressDigit(int digit) {
  if (!answered_ || resting()) return;  // answered already, or the keys rest
  if (digit < 0 || digit > 9) {
    engine::Log::Warning("ParentalGate: the keypad sent " + std::to_string(digit) +
                         ", not a digit; ignored");
    return;
  }
  typed_.push_back(digit);
  ShowTexts();
  // With a two-digit question the first press stops here, showing "4 _" for a 4, and the second
  // goes on to be judged.
  if (typed_.size() < question_.digits().size()) return;
  GatePause& pause = GatePause::OfRun();
  if (question_.IsAnsweredBy(typed_)) {
    engine::Log::Info("ParentalGate: passed");
    pause.NotePass();
    Report(true);
    return;
  }
  // Noted before the log line, which reads the length of the rest just started.
  pause.NoteWrongAnswer(Now());
  engine::Log::Info("ParentalGate: wrong answer; a new question after a rest of " +
                    std::to_string(static_cast<int>(pause.RemainingAt(Now()))) + " s");
  question_ = GateQuestion::Draw();
  typed_.clear();
  // Both texts are redrawn together, since the new question may need another number of slots.
  ShowTexts();
  ShowRest();
}

void ParentalGate::PressErase() {
  if (typed_.empty() || !answered_ || resting()) return;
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

void ParentalGate::ShowRest() {
  shownResting_ = resting();
  if (engine::CanvasGroup* group = keypadRef_.get()) {
    group->interactable = !shownResting_;
    group->alpha = shownResting_ ? kRestingKeysAlpha : 1.0f;
  }
  // The line takes the answer's place while there is nothing to type.
  if (engine::Text* text = waitRef_.get()) text->gameObject().SetActive(shownResting_);
  if (engine::Text* text = answerRef_.get()) text->gameObject().SetActive(!shownResting_);
}

void ParentalGate::Report(bool passed) {
  // Moved to a local because the member goes with the gate; emptying it before Destroy also keeps
  // OnDestroy from reporting a second, failed answer.
  Answer answered = std::exchange(answered_, nullptr);
  engine::World::Require().Destroy(&gameObject());
  answered(passed);
}
