#pragma once
// The launch scene's intro: plays the intro video made for the screen's shape, in the
// device's own language, then hands over to the title. On the very first start the terms
// agreement comes after the video, on a light-blue background, and only its confirmation
// moves on. Right after the agreement (on later starts, right after the video) come the
// start-up's reminders and, where it is still to be asked, the grown-ups' marketing
// question behind the parental gate: never later, over the child's menu. A video that is
// missing or cannot be opened or decoded is skipped with an error line; one that is only slow
// to prepare is waited for. Skipping the intro (`skipIntro`) skips the video alone, never the
// agreement or what follows it. A video with a sound track is heard: its jingle (the same
// sound, as a clip of its own) starts with the video's first frame and stops with it.
#include <memory>
#include <string>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/video/video_player.hpp"

namespace Lumora::Util {

class IntroScript : public engine::Component {
 public:
  static constexpr const char* Video_root = "Intro/Videos/";
  static constexpr const char* landscape_folder = "Landscape/";
  static constexpr const char* portrait_folder = "Portrait/";
  static constexpr const char* introName = "1560x720";
  static constexpr const char* introNamePortrait = "720x1560";
  static constexpr const char* kTitleScene = "TitleScene";
  // The sound track of every intro video, as a clip.
  static constexpr const char* kJingle = "Sounds/intro/jingle";
  // The camera's background once the video is over.
  static constexpr engine::Color kAfterVideoBackground{0.48f, 0.87f, 1, 1};

  bool skipIntro = false;
  std::string nextSceneName = "SplashScene";
  bool isLandscape = false;
  std::shared_ptr<engine::VideoClip> introClip;
  engine::Ref<engine::VideoPlayer> videoPlayer;
  // Plays kJingle with the video; made when the video starts.
  engine::Ref<engine::AudioSource> soundPlayer;
  // The reminders and consent step (an inactive object holding a PushAgreeDialog), set by
  // the scene; the title follows once it is done. Without it the title follows at once.
  engine::Ref<engine::GameObject> consentStep;

  // Intro/Videos/Landscape/1560x720 when the screen is wider than high, else the
  // portrait video; sets isLandscape.
  [[nodiscard]] std::string VideoPath(int screenWidth, int screenHeight);

  void Start() override;

 private:
  engine::Routine PlayVideo();
  // The video's sound, from the frame its picture starts; none when it has no track.
  void StartSound();
  void StopSound();
  // The intro cannot be shown: the error line, then the agreement or the next scene.
  void SkipBroken(const std::string& reason);
  // The agreement on a first start, else the next scene at once.
  void GoOnWithoutVideo();
  void AfterVideo();
  // The agreement is given (now or on an earlier start): the consent step, then the title.
  void AfterAgreement();
};

}  // namespace Lumora::Util
