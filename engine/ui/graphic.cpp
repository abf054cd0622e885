/*
 * Looks up a graphic's surroundings in the object tree on each call, so a change of parent needs
 * no update here.
 */
#include "engine/ui/graphic.hpp"

#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

// The object's own group counts too: a colour alpha of 0.8 in two groups of 0.5 gives 0.2.
float Graphic::EffectiveAlpha() const {
  float alpha = color.a;
  for (const GameObject* o = &gameObject(); o; o = o->parent())
    if (auto* group = o->GetComponent<CanvasGroup>()) alpha *= group->alpha;
  return alpha;
}

void Image::SetNativeSize() {
  if (!sprite) return;
  if (auto* rt = rectTransform())
    rt->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
}

}  // namespace engine
