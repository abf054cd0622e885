#include "content/slice/slice_builders.hpp"

#include <cmath>

#include "content/ui_builders.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/resources/resources.hpp"
#include "game/shell/escape_manager.hpp"
#include "game/slice/puzzle_scenes.hpp"
#include "game/slice/sound.hpp"

namespace content::slice {

using engine::GameObject;

engine::Camera* MakeSliceCamera() {
  GameObject* o = GameObject::Create("Main Camera");
  o->SetTag("MainCamera");
  o->transform().SetLocalPosition(kCameraPosition);
  auto* camera = o->AddComponent<engine::Camera>();
  camera->orthographic = false;
  camera->fieldOfView = kFieldOfView;
  // The puzzle is laid out across the 1560 x 720 screen: a narrower one sees all of its
  // width, with more table above and below.
  camera->referenceAspect = 1560.0f / 720.0f;
  camera->nearClipPlane = 0.3f;
  camera->backgroundColor = {0.99f, 0.89f, 0.72f, 1};
  return camera;
}

void MakeTablecloth(const engine::Camera& camera) {
  constexpr float kDepth = 30;  // from the camera
  GameObject* cloth = GameObject::Create("tablecloth");
  cloth->transform().SetLocalPosition(kCameraPosition + engine::Vec3{0, 0, kDepth});
  auto* sprite = cloth->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = engine::Resources::Load<engine::Sprite>("Graphics/UI/Background");
  sprite->sortingOrder = -10;
  const float viewHeight = 2 * kDepth * std::tan(camera.fieldOfView * engine::kDeg2Rad / 2);
  const float pictureHeight = sprite->sprite ? sprite->LocalSize().y : 7.2f;
  // Exactly the view's height: on the reference screen the picture is copied pixel for
  // pixel, with no scaling to pay for every frame; a wider screen shows the camera's
  // matching cream at the sides, a narrower one (whose view is taller) a larger cloth.
  const float scale = viewHeight * camera.Widening() / pictureHeight;
  cloth->transform().SetLocalScale({scale, scale, 1});
}

void MakeSoundManager() {
  GameObject* o = GameObject::Create("SoundManager");
  o->SetTag(Sound::kTag);
  const char* clips[] = {"Sounds/slice/music", "Sounds/slice/slice", "Sounds/slice/level_end",
                         "Sounds/slice/tap", "Sounds/slice/locked"};
  for (const char* path : clips) {
    auto* player = o->AddComponent<engine::AudioSource>();
    player->SetClip(engine::Resources::Load<engine::AudioClip>(path));
  }
  o->GetComponents<engine::AudioSource>().front()->loop = true;
  o->AddComponent<Sound>();
}

engine::Button* MakeWayHome(GameObject* canvas, engine::Vec2 position) {
  EscapeManager::Instance();
  engine::Button* home = MakePictureButton("homeBtn", canvas, {0, 1}, position, {100, 100},
                                           "images/common/btn_home", [] { LeavePuzzle(); });
  HoldToEdge(&home->gameObject());
  return home;
}

engine::Button* MakePictureButton(const std::string& name, GameObject* parent, engine::Vec2 anchor,
                                  engine::Vec2 position, engine::Vec2 size,
                                  const std::string& picture, std::function<void()> onClick) {
  GameObject* o = MakeRect(name, parent, anchor, position, size);
  AddImage(o, picture)->preserveAspect = true;
  return AddButton(o, std::move(onClick));
}

engine::Text* MakeLabel(const std::string& name, GameObject* parent, engine::Vec2 anchor,
                        engine::Vec2 position, engine::Vec2 size, const std::string& text,
                        int fontSize, engine::Color color) {
  engine::Text* label =
      AddText(MakeRect(name, parent, anchor, position, size), text, fontSize, color);
  label->bold = true;
  label->raycastTarget = false;
  return label;
}

}  // namespace content::slice
