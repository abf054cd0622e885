/*
 * Decides at start whether the marketing question must be asked, asks it behind the parental gate,
 * and then sets up remote pushes and local reminders. The stored answer drives this: while the key
 * is absent in a country that needs consent, the question is due at each start. The gate and the
 * popup answer through callbacks that may come after the dialog is gone, so they hold a Ref and
 * check it before use. Finish() tells the owner that start-up can go on.
 */
#include "game/services/push/push_agree_dialog.hpp"

#include <array>
#include <exception>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/date_time_utils.hpp"
#include "game/services/platform/lumo_native_manager.hpp"
#include "game/services/platform/string_utils.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;

std::string CountryCode() {
  try {
    return LumoNativeManager::GetCountryCodeFromNative();
  } catch (const std::exception& failure) {
    Log::Warning(std::string("[Push] the locale's country could not be read - ") + failure.what() +
                 "; no consent is asked");
    // An empty code differs from "KR", so a failed read is handled like any other country.
    return "";
  }
}

}  // namespace

void PushAgreeDialog::Start() { StartRoutine(corStart()); }

engine::Routine PushAgreeDialog::corStart() {
  // A manager set beforehand is kept. One must exist before the steps below, because InitOnePush
  // only logs an error without it.
  if (!m_pushManager) m_pushManager = std::make_shared<PushNotificationManager>();
  co_await m_pushManager->CorCheckPushNotificationPermission();
  ShowPushAgreeDialog();
}

bool PushAgreeDialog::AsksConsentHere() { return CountryCode() == "KR"; }

bool PushAgreeDialog::IsQuestionDue() {
  return !engine::Prefs::HasKey(PushAgreeKey) && AsksConsentHere();
}

bool PushAgreeDialog::IsAgreed() {
  // With no answer stored, "KR" gives false and another country true. With one stored, 1 gives
  // true and 0 false, and the country is not read.
  return !engine::Prefs::HasKey(PushAgreeKey) ? !AsksConsentHere()
                                              : engine::Prefs::GetInt(PushAgreeKey) == 1;
}

void PushAgreeDialog::ShowPushAgreeDialog() {
  if (!IsQuestionDue()) {
    InitOnePush(IsAgreed());
    Finish();
    return;
  }
  if (!askGrownUp) {
    Log::Warning("[Push] no parental gate to ask behind; the consent question waits");
    // Nothing is written to the preferences on this path, so the question is still due at the next
    // start.
    InitOnePush(false);
    Finish();
    return;
  }
  engine::Ref<PushAgreeDialog> self = this;
  askGrownUp([self](bool passed) {
    PushAgreeDialog* dialog = self.get();
    if (!dialog) return;  // the scene went on without the answer; asked at the next start
    if (passed) {
      dialog->AskAfterGate();
      return;
    }
    // Not answered: marketing stays off until a grown-up says yes.
    Log::Info(
        "[Push] the parental gate was not passed; the consent question comes again at "
        "the next start");
    dialog->InitOnePush(false);
    dialog->Finish();
  });
}

void PushAgreeDialog::AskAfterGate() {
  const std::array<std::string, 2> lines{"서비스와 관련된 할인 이벤트 안내,",
                                         "고객 혜택 정보를 받으시겠습니까?"};
  // The answer is kept even when the scene is gone by the time the parent answers.
  engine::Ref<PushAgreeDialog> self = this;
  // Captures only the Ref, not `this`, because both buttons keep a copy that can outlive the
  // dialog.
  const auto answer = [self](bool isAgree) {
    if (PushAgreeDialog* dialog = self.get()) {
      dialog->ClickAgreeDialogBtn(isAgree);
      dialog->Finish();
      return;
    }
    RecordAnswer(isAgree);
    Log::Info("[Push] the scene closed before the answer; scheduling the reminders anyway");
    // The dialog's own manager is out of reach once the dialog is gone, so a new one does the
    // scheduling.
    PushNotificationManager fresh;
    Schedule(&fresh, isAgree);
  };
  LumoNativePopupController::ShowPopupCustom(
      "마케팅 정보 수신 동의", StringUtils::CombinStringWithNewline(lines), "동의함", "동의안함",
      [answer] { answer(true); }, [answer] { answer(false); });
}

std::string PushAgreeDialog::ConsentToastText(const engine::DateTime& date, bool isAgree) {
  const std::array<std::string, 3> lines{DateTimeUtils::ConvertDateTimeToText(date, "yyyy.MM.dd"),
                                         isAgree ? "의 광고성 정보 알림 수신을 동의하셨습니다."
                                                 : "의 광고성 정보 알림 수신을 거부하셨습니다.",
                                         "(알림 수신은 설정 > 알림에서 변경 가능합니다.)"};
  return StringUtils::CombinStringWithNewline(lines);
}

void PushAgreeDialog::RecordAnswer(bool isAgree) {
  LumoNativePopupController::ShowToast(ConsentToastText(PushNotificationManager::Now(), isAgree),
                                       true);
  // A refusal is stored too, as 0: the presence of the key marks the question as answered. Saving
  // at once keeps the answer if the game is closed soon after.
  engine::Prefs::SetInt(PushAgreeKey, isAgree ? 1 : 0);
  engine::Prefs::Save();
}

void PushAgreeDialog::ClickAgreeDialogBtn(bool isAgree) {
  RecordAnswer(isAgree);
  InitOnePush(isAgree);
}

void PushAgreeDialog::InitOnePush(bool isEnabled) {
  if (!m_pushManager) {
    Log::Error("[NullException] push manager is null");
    return;
  }
  Schedule(m_pushManager.get(), isEnabled);
}

void PushAgreeDialog::Finish() {
  // The callback is emptied before it runs, so a second Finish() does nothing, and it runs from a
  // local copy that stays alive even if the call destroys the dialog.
  if (auto finished = std::exchange(onFinished, nullptr)) finished();
}

void PushAgreeDialog::Schedule(PushNotificationManager* manager, bool isEnabled) {
  // The consent governs remote pushes only. Local reminders follow their own switch, so a refusal
  // still schedules them when RemindersEnabled() is true.
  manager->InitRemotePushNotification(isEnabled);
  if (!PushNotificationManager::RemindersEnabled()) {
    // Cancelled again in case an earlier cancel was refused; none is scheduled.
    Log::Info("[Push] reminders are switched off; none is scheduled");
    (void)manager->CancelBaseLocalNotification();
    return;
  }
  // A failure is logged by the manager and ends this pass only; the start-up goes on.
  (void)manager->SettingBaseLocalNotification();
}

}  // namespace Lumora::Util
