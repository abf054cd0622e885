#pragma once
// Building blocks the kitchen's step builders share.
#include <memory>
#include <string>

#include "engine/anim/animator.hpp"
#include "engine/core/game_object.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/kitchen/undo_redo_sounds.hpp"

namespace content::kitchen {

// A picture, or its placeholder colour while the picture does not exist yet.
engine::Image* Picture(engine::GameObject* object, const std::string& path,
                       engine::Color placeholder);
// The same, for a picture that takes no touches.
engine::Image* Decoration(engine::GameObject* object, const std::string& path,
                          engine::Color placeholder);
// A sound effect, or a common stand-in while the effect does not exist yet.
std::shared_ptr<engine::AudioClip> Effect(const std::string& path, const char* standIn);
// The undo and redo buttons' sounds, the same in every step that has them.
UndoRedoSounds LoadUndoRedoSounds();
// A step's progress gauge "slider" (frame, a fill cut from the left, a star at its end),
// centred `x` from the middle of the screen near its top; only the step fills it.
engine::Slider* BuildGauge(engine::GameObject* step, float x);

// The sparkles over a step's work ("particleAnim"): `count` sparkles on an ellipse of the
// given radii in a frame centred `centre` from the middle of the screen, with an animator
// driven by `controller` and a flash that pops them each time a trigger is set. Hidden
// until the step shows it.
engine::Animator* BuildSparkles(engine::GameObject* step, engine::Vec2 centre, engine::Vec2 frame,
                                int count, engine::Vec2 radii,
                                engine::AnimatorController controller, float flashSeconds);

}  // namespace content::kitchen
