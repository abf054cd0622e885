#pragma once
// Placed in the main menu: as it starts it lets the platform ask for the right to post
// notifications, asks a parent on a Korean device once whether the family wants marketing
// notifications (a native two-button dialog, answered with a dated toast and kept under
// "isPushAgree"), and schedules the four reminders, whatever the answer.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "game/services/push/push_notification_manager.hpp"

namespace Lumora::Util {

class PushAgreeDialog final : public engine::Component {
 public:
  static constexpr const char* PushAgreeKey = "isPushAgree";

  // Made when the dialog starts unless the scene set one.
  std::shared_ptr<PushNotificationManager> m_pushManager;

  void Start() override;

  void ShowPushAgreeDialog();
  void ClickAgreeDialogBtn(bool isAgree);
  void InitOnePush(bool isEnabled);

  // The toast's three lines for an answer given on `date`.
  [[nodiscard]] static std::string ConsentToastText(const engine::DateTime& date, bool isAgree);

 private:
  engine::Routine corStart();
  // Stores and confirms the answer; the scheduling is left to the caller.
  static void RecordAnswer(bool isAgree);
  static void Schedule(PushNotificationManager* manager, bool isEnabled);
};

}  // namespace Lumora::Util
