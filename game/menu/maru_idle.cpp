/*
 * Start remembers the open-eyed picture and the resting place; Update then turns one running clock
 * into a height and an eye state, and Pose applies both. Each pose is computed from the remembered
 * values, not from the last frame, so no error builds up.
 */
#include "game/menu/maru_idle.hpp"

#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/math.hpp"
#include "engine/core/time.hpp"

void MaruIdle::Start() {
  image_ = gameObject().GetComponent<engine::Image>();
  rect_ = gameObject().GetComponent<engine::RectTransform>();
  if (!image_ || !rect_) {
    engine::Log::Error("MaruIdle: " + gameObject().name() + " has no picture to move");
    return;
  }
  openPicture_ = image_->sprite;
  restingPlace_ = rect_->anchoredPosition();
  if (!blinkPicture)
    engine::Log::Warning("MaruIdle: no blinking picture is set; Maru never blinks");
}

// Squaring the sine lets him settle softly at the bottom: 0.35 s into a bob he is 5 units up, at
// 0.7 s the full 10. Blinks start at 1.2, 4.6 and 8.0 s; the third, with index 2, shuts again at
// 8.28 s.
void MaruIdle::Update() {
  clock_ += engine::Time::deltaTime();
  const float bob = std::sin(engine::kPi * std::fmod(clock_, kHopSeconds) / kHopSeconds);
  bool shut = false;
  if (clock_ >= kFirstBlinkAt) {
    const float sinceFirst = clock_ - kFirstBlinkAt;
    const auto blink = static_cast<long>(sinceFirst / kBlinkEvery);
    const float into = sinceFirst - static_cast<float>(blink) * kBlinkEvery;
    shut = into < kEyesShutSeconds ||
           (blink % 3 == 2 && into >= kDoubleBlinkGap && into < kDoubleBlinkGap + kEyesShutSeconds);
  }
  Pose(kHopPixels * bob * bob, shut);
}

// Leaves him standing with open eyes, not frozen in mid-hop; the clock is kept.
void MaruIdle::OnDisable() { Pose(0, false); }

void MaruIdle::Pose(float hop, bool eyesShut) {
  engine::Image* image = image_.get();
  engine::RectTransform* rect = rect_.get();
  if (!image || !rect) return;
  hop_ = hop;
  // From 0 at rest to 1 at the top, where he is 1.035 times as tall and 0.979 times as wide.
  const float lift = hop / kHopPixels;
  rect->SetAnchoredPosition({restingPlace_.x, restingPlace_.y + hop});
  gameObject().transform().SetLocalScale({1 - kStretch * 0.6f * lift, 1 + kStretch * lift, 1});
  eyesShut_ = eyesShut && blinkPicture;
  image->SetSprite(eyesShut_ ? blinkPicture : openPicture_);
}
