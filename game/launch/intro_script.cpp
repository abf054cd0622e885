/*
 * Start picks and loads the clip, then hands control to the PlayVideo routine, which prepares,
 * plays and watches it frame by frame. A normal end goes through AfterVideo and a failure through
 * SkipBroken and GoOnWithoutVideo; both routes ask for the terms if needed and meet in
 * AfterAgreement, which loads the title directly or after the consent step. The player and the
 * sound source are held as Refs, because either may disappear while the routine waits.
 */
#include "game/launch/intro_script.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "game/launch/policy_popup.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/push/push_agree_dialog.hpp"

namespace Lumora::Util {

// A square screen counts as portrait, since the comparison is strict: 1920 by 1080 gives the
// landscape path, 1000 by 1000 the portrait one.
std::string IntroScript::VideoPath(int screenWidth, int screenHeight) {
  isLandscape = screenHeight < screenWidth;
  return std::string(Video_root) + (isLandscape ? landscape_folder : portrait_folder) +
         (isLandscape ? introName : introNamePortrait);
}

void IntroScript::Start() {
  if (skipIntro) {
    // Only the video is skipped: a first start still asks for the terms agreement.
    GoOnWithoutVideo();
    return;
  }
  const std::string path = VideoPath(engine::Screen::width(), engine::Screen::height());
  // The video speaks the device's language, whatever language the game is set to.
  introClip = LumoResourceLoader::Load<engine::VideoClip>(path, engine::Platform::systemLanguage());
  // Handled apart from SkipBroken, which takes the path from introClip; here there is no clip, so
  // the path asked for is logged instead.
  if (!introClip) {
    engine::Log::Error("인트로 파일 경로가 존재하지 않습니다. : " + path);
    GoOnWithoutVideo();
    return;
  }
  videoPlayer = engine::Ref<engine::VideoPlayer>(gameObject().GetComponent<engine::VideoPlayer>());
  if (!videoPlayer) {
    SkipBroken("the intro object has no video player");
    return;
  }
  // The clip has to be set before the routine starts, as PlayVideo prepares whatever the player
  // holds.
  videoPlayer->SetClip(introClip);
  StartRoutine(PlayVideo());
}

// After each wait the Ref is tested again before use, because the player may have been destroyed
// in between.
engine::Routine IntroScript::PlayVideo() {
  co_await engine::NextFrame{};
  if (!videoPlayer) co_return;
  videoPlayer->Prepare();
  // Preparing may take long on a slow device; only a failure ends the wait.
  while (videoPlayer && !videoPlayer->isPrepared() && !videoPlayer->failed())
    co_await engine::NextFrame{};
  if (!videoPlayer || videoPlayer->failed()) {
    SkipBroken(videoPlayer ? videoPlayer->error() : "the video player is gone");
    co_return;
  }
  videoPlayer->Play();
  // Called straight after Play, with no wait between, so that sound and picture start in the same
  // frame.
  StartSound();
  while (videoPlayer && videoPlayer->isPlaying()) co_await engine::NextFrame{};
  if (!videoPlayer || videoPlayer->failed()) {
    StopSound();
    SkipBroken(videoPlayer ? videoPlayer->error() : "the video player is gone");
    co_return;
  }
  AfterVideo();
}

// Needs a live videoPlayer; PlayVideo has just checked it. A missing or mismatched jingle costs
// only a warning, never the video.
void IntroScript::StartSound() {
  if (videoPlayer->soundDuration() <= 0) return;
  auto clip = LumoResourceLoader::Load<engine::AudioClip>(kJingle);
  if (!clip) {
    engine::Log::Warning(std::string("IntroScript: the video's sound ") + kJingle +
                         " could not be loaded; the intro plays silent");
    return;
  }
  // A tenth of a second of difference is tolerated: 5.05 s against 5.0 s passes, 5.25 s is
  // reported, and the clip plays either way.
  if (std::abs(clip->length - videoPlayer->soundDuration()) > 0.1)
    engine::Log::Warning("IntroScript: the video's sound track lasts " +
                         std::to_string(videoPlayer->soundDuration()) + " s but " + kJingle + " " +
                         std::to_string(clip->length) + " s");
  engine::AudioSource* player = gameObject().AddComponent<engine::AudioSource>();
  player->SetClip(std::move(clip));
  player->Play();
  soundPlayer = engine::Ref<engine::AudioSource>(player);
}

// Does nothing when StartSound made no source, as with a video that has no sound track.
void IntroScript::StopSound() {
  if (engine::AudioSource* player = soundPlayer.get()) player->Stop();
}

// Also needs a live videoPlayer, checked by PlayVideo just before the call. The colour is set
// before the picture is stopped, so it is in place when the popup opens.
void IntroScript::AfterVideo() {
  if (engine::Camera* camera = engine::Camera::main())
    camera->backgroundColor = kAfterVideoBackground;
  videoPlayer->Stop();
  if (!PolicyPopup::IsAgreed()) {
    // Only the confirmation moves the scene on.
    PolicyPopup::Open([self = engine::Ref<IntroScript>(this)](bool) {
      if (self) self->AfterAgreement();
    });
    return;
  }
  AfterAgreement();
}

// Reached directly when the terms were agreed to earlier, otherwise from the popup's callback.
void IntroScript::AfterAgreement() {
  engine::GameObject* step = consentStep.get();
  auto* dialog = step ? step->GetComponent<PushAgreeDialog>() : nullptr;
  if (!dialog) {
    engine::Log::Warning("IntroScript: the scene has no consent step; on to the title");
    engine::SceneManager::LoadScene(kTitleScene);
    return;
  }
  // Set before the object is activated, so the dialog cannot finish without a handler. It captures
  // nothing and so does not depend on this component still existing.
  dialog->onFinished = [] { engine::SceneManager::LoadScene(kTitleScene); };
  step->SetActive(true);
}

void IntroScript::SkipBroken(const std::string& reason) {
  engine::Log::Error("인트로 영상을 재생할 수 없습니다. : " +
                     (introClip ? introClip->path : std::string("(none)")) + " (" + reason + ")");
  GoOnWithoutVideo();
}

// Unlike AfterVideo it touches no player, since there may be none, and it changes the background
// only when the popup is going to be shown.
void IntroScript::GoOnWithoutVideo() {
  // The terms are agreed to on the first start whether or not the intro was shown: neither
  // a broken video file nor a skipped one lets the game go on without the agreement.
  if (!PolicyPopup::IsAgreed()) {
    if (engine::Camera* camera = engine::Camera::main())
      camera->backgroundColor = kAfterVideoBackground;
    PolicyPopup::Open([self = engine::Ref<IntroScript>(this)](bool) {
      if (self) self->AfterAgreement();
    });
    return;
  }
  AfterAgreement();
}

}  // namespace Lumora::Util
