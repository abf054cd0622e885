/*
 * Lays out a canvas tree for the current screen: the scale comes first, the root's size and
 * position follow from it, and the elements below are then placed again. Awake does the first
 * layout; later Refresh calls compare size, scale and insets with the stored ones and stop early
 * when nothing changed. World-space canvases are left untouched.
 */
#include "engine/ui/canvas.hpp"

#include <cmath>
#include <vector>

#include "engine/platform/platform.hpp"
#include "engine/ui/cover_layer.hpp"
#include "engine/ui/edge_anchor.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {
// Goes depth first and lists a parent before its descendants; an object without a RectTransform is
// not listed, but its children still are.
void Collect(GameObject& o, std::vector<RectTransform*>& out) {
  for (const auto& child : o.children()) {
    if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    Collect(*child, out);
  }
}

float ScaleFor(const Canvas& canvas, Vec2 screen) {
  const Vec2 reference = canvas.referenceResolution;
  if (canvas.scaleMode == Canvas::ScaleMode::FitReference) return FitScale(reference, screen);
  const float byWidth = reference.x > 0 ? screen.x / reference.x : 1;
  const float byHeight = reference.y > 0 ? screen.y / reference.y : 1;
  // Blend in log space, as a designer expects from a width/height match slider.
  const float match = canvas.matchWidthOrHeight;
  // With a match of 0.5, factors 1 and 4 give 2, their geometric mean, not 2.5.
  return std::exp(std::log(byWidth) * (1 - match) + std::log(byHeight) * match);
}
}  // namespace

void Canvas::Awake() { Refresh(); }

void Canvas::Refresh() {
  if (renderMode == RenderMode::WorldSpace) return;
  const Vec2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  const float scale = ScaleFor(*this, screen);
  // With the default reference and scale mode, a 2400 x 1080 screen gives scale 1.5 and a root of
  // 1600 x 720 units.
  const Vec2 size{screen.x / scale, screen.y / scale};
  const EdgeInsets insets = SafeInsets(Screen::safeArea(), screen, scale);
  auto* rt = gameObject().GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  if (placed_ && size == size_ && scale == scaleFactor_ && insets == insets_) return;

  std::vector<RectTransform*> tree;
  Collect(gameObject(), tree);
  std::vector<Vec2> kept;
  kept.reserve(tree.size());
  for (RectTransform* t : tree) kept.push_back(t->anchoredPosition());

  placed_ = true;
  scaleFactor_ = scale;
  size_ = size;
  insets_ = insets;
  rt->pivot = {0.5f, 0.5f};
  rt->SetRootSize(size);
  transform().SetLocalPosition({screen.x / 2, screen.y / 2, 0});
  transform().SetLocalScale({scale, scale, 1});
  for (std::size_t i = 0; i < tree.size(); ++i) tree[i]->SetAnchoredPosition(kept[i]);
  // Parents before children, so a cover inside a cover sees its parent's new size.
  for (RectTransform* t : tree) {
    // Must follow the loop that writes the old positions back, which would otherwise undo what Fit
    // and Place set.
    if (auto* cover = t->gameObject().GetComponent<CoverLayer>()) cover->Fit();
    if (auto* edge = t->gameObject().GetComponent<EdgeAnchor>()) edge->Place(insets_);
  }
}

}  // namespace engine
