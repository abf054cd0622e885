/*
 * Awake puts up the title picture, then Start reports the opening and starts one routine that
 * carries the rest in sequence: patcher, voice, pause, next step. Each co_await holds back what
 * follows it, so nothing of the voice or the menu happens until the patcher's routine has ended.
 */
#include "game/title/title_scene.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/title/title_start_up.hpp"

using engine::Log;
using Lumora::Util::LumoResourceLoader;

void TitleScene::Awake() {
  auto picture =
      LumoResourceLoader::Load<engine::Sprite>(kTitleImagePath, engine::Platform::systemLanguage());
  if (titleImg) {
    titleImg->SetSprite(std::move(picture));
  } else {
    Log::Warning("TitleScene: the scene gave no title image; the title picture is not shown.");
  }
  Log::Info("TitleScene: title shown.");
  Log::Info("TitleScene: start-up begins on the first frame.");
}

void TitleScene::Start() {
  Lumora::Util::LumoAnalyticsManager::SendEventLog(
      kOpenEvent, Lumora::Util::AnalyticsParams{{"appOpen", "open"}});
  StartRoutine(corInit());
}

engine::Routine TitleScene::corInit() {
  co_await title_start_up::RunPatcher();
  co_await corLoadScene();
}

engine::Routine TitleScene::corLoadScene() {
  auto voice = LumoResourceLoader::Load<engine::AudioClip>(kTitleVoicePath,
                                                           engine::Platform::systemLanguage());
  // Stays 0 without a voice, so the first wait below adds no time of its own.
  double voiceSeconds = 0;
  if (voice) {
    voiceSeconds = voice->length;
    Lumora::Util::LumoSoundManager::Instance()->PlaySound(voice, 1);
  } else {
    // The voice belongs to every build; without it the menu still follows the pause.
    Log::Error(std::string("TitleScene: no title voice at ") + kTitleVoicePath +
               "; going on after the pause alone.");
  }
  // The wait is timed by the clip's length, not by a signal from the player: a 2.5 second voice
  // gives 3.5 seconds with the pause.
  co_await engine::Seconds(static_cast<float>(voiceSeconds));
  co_await engine::Seconds(kPauseAfterVoice);
  // An absent key reads as 0 and brings up the notice; on that branch this routine loads no scene
  // itself.
  if (engine::Prefs::GetInt(kNoticeKey, 0) != 0) {
    engine::SceneManager::LoadScene(kNextScene);
  } else {
    Lumora::Util::LumoNativePopupController::ShowPermissionNotice();
  }
}
