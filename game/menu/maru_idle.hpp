#pragma once
// Maru standing on the main menu: he bobs up and down with a little stretch as he rises,
// and blinks now and then (twice in a row every third time), so that he looks alive while
// he waits to be tapped. It moves and swaps the picture of its own object only; the
// picture's place set by the scene is where he lands. Runs on game time, so he stands
// still while the game is paused.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

class MaruIdle : public engine::Component {
 public:
  static constexpr float kHopSeconds = 1.4f;    // one bob, up and down
  static constexpr float kHopPixels = 10;       // how high he rises
  static constexpr float kStretch = 0.035f;     // taller by this much at the top
  static constexpr float kBlinkEvery = 3.4f;    // seconds from one blink to the next
  static constexpr float kFirstBlinkAt = 1.2f;  // so the first comes soon after he appears
  static constexpr float kEyesShutSeconds = 0.14f;
  static constexpr float kDoubleBlinkGap = 0.28f;  // from the first shut to the second

  // Set by the scene: the picture with his eyes shut.
  std::shared_ptr<engine::Sprite> blinkPicture;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  [[nodiscard]] bool eyesShut() const { return eyesShut_; }
  // How far above his place he is now, in canvas units.
  [[nodiscard]] float hop() const { return hop_; }

 private:
  void Pose(float hop, bool eyesShut);

  engine::Ref<engine::Image> image_;
  engine::Ref<engine::RectTransform> rect_;
  std::shared_ptr<engine::Sprite> openPicture_;
  engine::Vec2 restingPlace_{};
  float clock_ = 0;
  float hop_ = 0;
  bool eyesShut_ = false;
};
