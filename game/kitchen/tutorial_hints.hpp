#pragma once
// Hints that guide a child without text: a hint picture that flips between two frames, a
// row of glows that pulse one after another until each is switched off, and a single glow
// that pulses while it is shown.
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"

class TutorialController : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::Sprite>> tutoImages;  // the two frames
  engine::Ref<engine::Image> image;
  bool flag = true;  // which frame is next: true for frame 0

  void Awake() override;
  void Start() override;

 private:
  engine::Routine Flip();
};

class GlowController : public engine::Component {
 public:
  // The first live controller; a later one does not replace it.
  static engine::Ref<GlowController>& Instance();
  std::vector<engine::Ref<engine::Image>> glowImages;  // set by the scene, one per button

  void StopGlowAnim(int idx);
  void StopAllGlowAnim();

  void Awake() override;
  void Start() override;

 private:
  engine::Routine GlowCycle();
  engine::Routine Pulse(std::size_t i);
};

class GlowObj : public engine::Component {
 public:
  engine::Ref<engine::Image> image;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Pulse();
  // Switching the component off does not end its routines; this one is ended by hand so
  // that switching it off and on again never leaves two pulses running.
  engine::RoutineHandle pulse_;
};

// A small popup that announces what is coming, spoken in the content language.
class CommingSoonPopup : public engine::Component {
 public:
  engine::Ref<engine::Image> title;
  engine::Ref<engine::Image> desc;
  std::shared_ptr<engine::AudioClip> clip;
  std::shared_ptr<engine::AudioClip> btnClip;

  void Start() override;
  void CloseBtn();
};
