#include "game/menu/main_scene.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/back_handler.hpp"
#include "game/menu/settings_opener.hpp"
#include "game/services/eventpopup/lumo_event_popup_module.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/services/telemetry/lumo_analytics_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::AnalyticsParams;
using Lumora::Util::LumoAnalyticsManager;
using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;
using Lumora::Util::LumoSoundManager;

MainScene* MainScene::Current() {
  const auto menus = engine::World::Require().FindComponents<MainScene>();
  return menus.empty() ? nullptr : menus.front();
}

void MainScene::Awake() {
  if (!bgmClip) Log::Warning("MainScene: no menu music is set; the menu stays quiet");
  if (!btnClip) Log::Warning("MainScene: no click sound is set");
  RefreshMoxTouchClip();
  // The handler holds a Ref rather than `this`, so a signal that outlives the menu finds null and
  // does nothing.
  engine::Ref<MainScene> self = this;
  languageChanged_ = LumoLanguageManager::ContentsLanguageChanged().Connect([self](LanguageId) {
    if (MainScene* menu = self.get()) menu->RefreshMoxTouchClip();
  });
}

void MainScene::OnDestroy() { languageChanged_.Disconnect(); }

void MainScene::Start() {
  // Stopped first so the music starts from its beginning on every visit.
  LumoSoundManager* sound = LumoSoundManager::Instance();
  sound->StopBGM();
  if (bgmClip) sound->PlayBGM(bgmClip);
  // Coming back to the menu is a place where a break may begin.
  Lumora::Util::StoppingPoint::Reached("main menu");
  StartRoutine(corShowEventPopup());
  StartRoutine(corGreeting());
}

engine::Routine MainScene::corShowEventPopup() {
  using Lumora::Util::StoppingPoint;
  using Lumora::Util::Patcher::LumoPatcherModule;
  // Nothing is offered over the break: the popup waits for it to end.
  co_await engine::Until(
      [] { return LumoPatcherModule::IsPatchDone() && !StoppingPoint::IsHeld(); });
  eventPopups_ = std::make_unique<Lumora::Util::EventPopup::LumoEventPopupModule>();
  eventPopups_->ShowPopup();
}

bool MainScene::MenuIsClear() const {
  // Every popup, dialog and gate over the menu holds the back key while it is shown.
  return eventPopups_ && !eventPopups_->Offering() && engine::BackHandler::Standing() == 0 &&
         !Lumora::Util::StoppingPoint::IsHeld() && !moxTouchRoutine.IsRunning();
}

engine::Routine MainScene::corGreeting() {
  // Clear for a whole frame: a popup answered in this frame may leave the menu at its end,
  // and the line, played by the sound manager, would go on over the next scene.
  do {
    co_await engine::Until([this] { return MenuIsClear(); });
    co_await engine::NextFrame();
  } while (!MenuIsClear());
  greeted_ = true;
  if (!greetingClip) co_return;
  moxTouchRoutine = StartRoutine(corSay(greetingClip));
}

void MainScene::RefreshMoxTouchClip() {
  const LanguageId language = LumoLanguageManager::ContentsLanguage();
  moxTouchClip = LumoResourceLoader::Load<engine::AudioClip>(kMoxTouchClipPath, language);
  if (!moxTouchClip) Log::Error(std::string("MainScene: no spoken line at ") + kMoxTouchClipPath);
  greetingClip = LumoResourceLoader::Load<engine::AudioClip>(kGreetingClipPath, language);
  if (!greetingClip) Log::Error(std::string("MainScene: no greeting at ") + kGreetingClipPath);
  if (engine::Image* logo = titleLogo.get()) {
    if (auto picture = LumoResourceLoader::Load<engine::Sprite>(kTitleLogoPath, language))
      logo->SetSprite(picture);
    else
      Log::Error(std::string("MainScene: no logo at ") + kTitleLogoPath);
  }
}

void MainScene::PlayClick() {
  if (btnClip) LumoSoundManager::Instance()->PlaySound(btnClip, 1);
}

void MainScene::DoPizzaScene() {
  LumoAnalyticsManager::SendEventLog("main_enter", AnalyticsParams{{"MainEnter", "enter"}});
  PlayClick();
  engine::SceneManager::LoadScene("PizzaScene");
}

void MainScene::DoGameScene() {
  LumoAnalyticsManager::SendEventLog("game_enter", AnalyticsParams{{"GameEnter", "enter"}});
  PlayClick();
  engine::SceneManager::LoadScene("GameScene");
}

void MainScene::DoSlicePuzzle() {
  LumoAnalyticsManager::SendEventLog("slice_enter", AnalyticsParams{{"SliceEnter", "enter"}});
  PlayClick();
  // The sound manager outlives the menu, so Maru's line goes on over the puzzle's page.
  const LanguageId language = LumoLanguageManager::ContentsLanguage();
  if (auto line = LumoResourceLoader::Load<engine::AudioClip>(kSliceLineClipPath, language))
    LumoSoundManager::Instance()->PlaySound(line, 1);
  else
    Log::Error(std::string("MainScene: no spoken line at ") + kSliceLineClipPath);
  engine::SceneManager::LoadScene("Menu");
}

void MainScene::DoMOXTouchSound() {
  // The handle counts as running for the clip's whole length: with a 2.5-second line, a tap at 2
  // seconds is dropped.
  if (moxTouchRoutine.IsRunning()) return;
  moxTouchRoutine = StartRoutine(corDoMOXTouchSound());
}

engine::Routine MainScene::corDoMOXTouchSound() { return corSay(moxTouchClip); }

engine::Routine MainScene::corSay(Clip clip) {
  if (!clip) co_return;
  const auto seconds = static_cast<float>(clip->length);
  LumoSoundManager::Instance()->PlaySound(clip, 1);
  co_await engine::Seconds(seconds);
  moxTouchRoutine.reset();
}

void MainScene::DoInfo() {
  PlayClick();
  OpenSettingsPopup();
}
