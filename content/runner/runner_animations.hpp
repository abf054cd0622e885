#pragma once
// The runner's keyframed motion: Maru's run, jump and bumps, the hurdles' wobble, the boxes'
// glow and the reactions on the game-over canvases.
#include <memory>

#include "engine/anim/animator.hpp"
#include "engine/resources/assets.hpp"

namespace content::runner {

engine::AnimatorController CharacterAnimation();
engine::AnimatorController HurdleAnimation();
engine::AnimatorController FlyerAnimation();
engine::AnimatorController BoxAnimation();
// The tap hint pressing again and again.
engine::AnimatorController TapHintAnimation();
// "happy" bounces with the happy face, "sad" droops with the sad face.
engine::AnimatorController ReactionAnimation(std::shared_ptr<engine::Sprite> happy,
                                             std::shared_ptr<engine::Sprite> sad);

}  // namespace content::runner
