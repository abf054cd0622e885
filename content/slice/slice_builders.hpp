#pragma once
// What the slicing puzzle's scenes share: the 3D camera, the tablecloth behind the pizzas,
// the sound object, round picture buttons and the colours of the puzzle's texts.
#include <functional>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"

namespace content::slice {

inline constexpr engine::Color kInk{0.42f, 0.20f, 0.10f, 1};   // warm brown titles
inline constexpr engine::Color kStroke{1, 1, 1, 1};            // the finger's stroke, as drawn
inline constexpr engine::Color kGuide{1, 0.93f, 0.45f, 0.8f};  // the hint's stroke, see-through
// The camera looks along +z from here; the pizzas lie in the plane z = 0.
inline constexpr engine::Vec3 kCameraPosition{0, 0, -10};
inline constexpr float kFieldOfView = 40;

// A perspective camera tagged "MainCamera".
engine::Camera* MakeSliceCamera();
// The tablecloth, far behind the pizzas, filling the view.
void MakeTablecloth(const engine::Camera& camera);
// The object tagged "SoundManager" with its five players (music, slice, level end, tap,
// locked) and the `Sound` component; the first one made lives on, later copies remove
// themselves.
void MakeSoundManager();
// The way out that every puzzle scene has: the home button `homeBtn` at `position` from the
// top-left corner (to the main menu), and the back-key watcher, so a puzzle opened
// directly answers the back key too.
engine::Button* MakeWayHome(engine::GameObject* canvas, engine::Vec2 position);
// A picture button under `parent` that calls `onClick`.
engine::Button* MakePictureButton(const std::string& name, engine::GameObject* parent,
                                  engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                                  const std::string& picture, std::function<void()> onClick);
// A text under `parent` that takes no touches.
engine::Text* MakeLabel(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, const std::string& text,
                        int fontSize, engine::Color color);

// Binds a scene button to an operation of a component, through a handle.
template <typename T>
std::function<void()> Call(T* component, void (T::*operation)()) {
  return [c = engine::Ref<T>(component), operation] {
    if (T* live = c.get()) (live->*operation)();
  };
}

}  // namespace content::slice
