/*
 * Fits a screen-space canvas to the current screen: it works out a scale and a size in canvas
 * units, then writes both to the root's rectangle and transform. Refresh can be called often,
 * since it stops early when neither has changed.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {
void Collect(GameObject& o, std::vector<RectTransform*>& out) {
  for (const auto& child : o.children()) {
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    Collect(*child, out);
  }
}
}  // namespace

void Canvas::Awake() { Refresh(); }

void Canvas::Refresh() {
  if (renderMode == RenderMode::WorldSpace) return;
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const float byWidth = referenceResolution.x > 0 ? w / referenceResolution.x : 1;
  const float byHeight = referenceResolution.y > 0 ? h / referenceResolution.y : 1;
  // Blend in log space, as a designer expects from a width/height match slider.
  const float scale = std::exp(std::log(byWidth) * (1 - matchWidthOrHeight) +
                               std::log(byHeight) * matchWidthOrHeight);
  // With the default 1560x720 reference matched by height, a 1920x1080 screen gives a scale of 1.5
  // and a size of 1280x720.
  const Vec2 size{w / scale, h / scale};
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  if (size == size_ && scale == scaleFactor_) return;

  std::vector<RectTransform*> tree;
  Collect(gameObject(), tree);
  std::vector<Vec2> kept;
  kept.reserve(tree.size());
  // Read before the root is resized: an anchored position is worked out from the parent's
  // rectangle, so afterwards the old values could not be recovered.
  for (RectTransform* t : tree) kept.push_back(t->anchoredPosition());

  scaleFactor_ = scale;
  size_ = size;
  rt->pivot = {0.5f, 0.5f};
  rt->SetRootSize(size);
  transform().SetLocalPosition({w / 2, h / 2, 0});
  transform().SetLocalScale({scale, scale, 1});
  for (std::size_t i = 0; i < tree.size(); ++i) tree[i]->SetAnchoredPosition(kept[i]);
}

}  // namespace engine
