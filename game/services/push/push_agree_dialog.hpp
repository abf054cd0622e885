#pragma once
// The start-up's reminders and marketing consent, placed in the launch scene and started
// once the terms are agreed, while the grown-up who agreed still holds the device: it lets
// the platform ask for the right to post notifications, schedules the four reminders (unless
// a grown-up switched them off) and, on a Korean device that has not answered yet, asks
// whether the family wants marketing notifications. The question is only ever asked behind
// the parental gate: a gate not passed asks nothing, and the question comes again at the
// next start, at the same place. The answer is a native two-button dialog, confirmed with
// a dated toast and kept under "isPushAgree".
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "game/services/push/push_notification_manager.hpp"

namespace Lumora::Util {

class PushAgreeDialog final : public engine::Component {
 public:
  static constexpr const char* PushAgreeKey = "isPushAgree";

  // Shows the parental gate and calls `answered` once with whether it was passed.
  using AskGrownUp = std::function<void(std::function<void(bool passed)> answered)>;

  // Made when the dialog starts unless the scene set one.
  std::shared_ptr<PushNotificationManager> m_pushManager;
  // Set by the scene. Without it the question is never asked (no child can be shown it).
  AskGrownUp askGrownUp;
  // Called once the sequence is over: answered, the gate not passed, or nothing to ask.
  std::function<void()> onFinished;

  void Start() override;

  void ShowPushAgreeDialog();
  void ClickAgreeDialogBtn(bool isAgree);
  void InitOnePush(bool isEnabled);

  // Whether this device is one that is asked and has not answered yet.
  [[nodiscard]] static bool IsQuestionDue();
  // Whether marketing notifications are agreed to: the stored answer, or agreed on a device
  // that is never asked.
  [[nodiscard]] static bool IsAgreed();
  // Whether this device's country is one where the question is asked.
  [[nodiscard]] static bool AsksConsentHere();
  // Stores the answer and confirms it with the dated toast (also a grown-up's later change).
  static void RecordAnswer(bool isAgree);

  // The toast's three lines for an answer given on `date`.
  [[nodiscard]] static std::string ConsentToastText(const engine::DateTime& date, bool isAgree);

 private:
  engine::Routine corStart();
  void AskAfterGate();
  void Finish();
  static void Schedule(PushNotificationManager* manager, bool isEnabled);
};

}  // namespace Lumora::Util
