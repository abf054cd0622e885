#pragma once
// The main menu: starts the menu music, sends the child to the kitchen, the runner game or
// the slicing puzzle (each with its analytics event; Maru names the puzzle as it opens), plays
// Maru's spoken line when the child taps him (a tap while he speaks is ignored, so the line is
// never restarted), and opens the settings popup from the information button. A content
// language chosen while it is on screen takes effect at the next line. Each visit offers the
// server's event popups once, never over the play-time break; entering the menu is a place
// where that break may begin. Once a visit, when nothing covers the menu any more (the
// event popup of the visit answered, no dialog, parental gate or break on screen), Maru
// says hello; a tap while he speaks is ignored like any other.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "game/services/eventpopup/lumo_event_popup_module.hpp"
#include "game/services/platform/signal.hpp"

class MainScene : public engine::Component {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;
  static constexpr const char* kMoxTouchClipPath = "Sounds/main/delicious";
  static constexpr const char* kTitleLogoPath = "images/splash/img_title";
  static constexpr const char* kSliceLineClipPath = "Sounds/main/slice_puzzle";
  static constexpr const char* kGreetingClipPath = "Sounds/main/hello";

  // Set by the scene.
  Clip bgmClip;
  Clip btnClip;
  // The menu's logo, drawn in the content language; optional.
  engine::Ref<engine::Image> titleLogo;

  // Maru's line in the current content language.
  Clip moxTouchClip;
  // His hello, in the current content language.
  Clip greetingClip;
  // Whichever of his lines he is saying.
  engine::RoutineHandle moxTouchRoutine;

  // The first live menu, or nullptr.
  [[nodiscard]] static MainScene* Current();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void DoPizzaScene();
  void DoGameScene();
  void DoSlicePuzzle();
  void DoMOXTouchSound();
  void DoInfo();
  // Reloads everything of the menu that speaks the content language.
  void RefreshMoxTouchClip();

  // Whether Maru has said hello on this visit.
  [[nodiscard]] bool greeted() const { return greeted_; }

 private:
  engine::Routine corDoMOXTouchSound();
  engine::Routine corSay(Clip clip);
  engine::Routine corGreeting();
  // Nothing is on the menu that Maru would talk over, and he is quiet.
  [[nodiscard]] bool MenuIsClear() const;
  // The server's event popup of this visit, once the start-up patch has ended.
  engine::Routine corShowEventPopup();
  void PlayClick();

  Lumora::Util::ScopedConnection languageChanged_;
  // The event popups of this visit; none until the start-up patch has ended.
  std::unique_ptr<Lumora::Util::EventPopup::LumoEventPopupModule> eventPopups_;
  bool greeted_ = false;
};
