#pragma once
// The title screen's start-up chain, run once per launch while the title picture is up:
// report the app opening to analytics, run the content patcher to its end, speak the
// title, pause a second, then go to the main menu (through the one-time permission notice
// where that applies). The picture and the voice follow the device's system language, not
// the content language the child may pick in the settings.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"
#include "engine/ui/graphic.hpp"

class TitleScene : public engine::Component {
 public:
  static constexpr const char* kTitleImagePath = "images/splash/img_title";
  static constexpr const char* kTitleVoicePath = "Sounds/popup/00.apptitle";
  static constexpr const char* kOpenEvent = "main_first_enter";
  static constexpr const char* kNoticeKey = "permissionNotice";
  static constexpr const char* kNextScene = "MainScene";
  static constexpr float kPauseAfterVoice = 1;

  engine::Ref<engine::Image> titleImg;  // set by the scene

  void Awake() override;
  void Start() override;

 private:
  engine::Routine corInit();
  engine::Routine corLoadScene();
};
