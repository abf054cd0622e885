#include "game/services/push/push_agree_dialog.hpp"

#include <array>
#include <exception>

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
    return "";
  }
}

}  // namespace

void PushAgreeDialog::Start() { StartRoutine(corStart()); }

engine::Routine PushAgreeDialog::corStart() {
  if (!m_pushManager) m_pushManager = std::make_shared<PushNotificationManager>();
  co_await m_pushManager->CorCheckPushNotificationPermission();
  ShowPushAgreeDialog();
}

void PushAgreeDialog::ShowPushAgreeDialog() {
  if (CountryCode() != "KR" || engine::Prefs::HasKey(PushAgreeKey)) {
    const bool enabled =
        !engine::Prefs::HasKey(PushAgreeKey) || engine::Prefs::GetInt(PushAgreeKey) == 1;
    InitOnePush(enabled);
    return;
  }
  const std::array<std::string, 2> lines{"서비스와 관련된 할인 이벤트 안내,",
                                         "고객 혜택 정보를 받으시겠습니까?"};
  // The answer is kept even when the menu is gone by the time the parent answers.
  engine::Ref<PushAgreeDialog> self = this;
  const auto answer = [self](bool isAgree) {
    if (PushAgreeDialog* dialog = self.get()) {
      dialog->ClickAgreeDialogBtn(isAgree);
      return;
    }
    RecordAnswer(isAgree);
    Log::Info("[Push] the menu closed before the answer; scheduling the reminders anyway");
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

void PushAgreeDialog::Schedule(PushNotificationManager* manager, bool isEnabled) {
  manager->InitRemotePushNotification(isEnabled);
  // A failure is logged by the manager and ends this pass only; the menu goes on.
  (void)manager->SettingBaseLocalNotification();
}

}  // namespace Lumora::Util
