/*
 * Turns the active objects of a world into a flat list of draw commands in screen coordinates. One
 * walk gathers sprites, meshes and canvases in hierarchy order; stable sorts then apply sorting
 * orders and leave ties in that order. World sprites and meshes go through the main camera, while
 * canvas corners are used as they are. Canvas commands come after the world's, and nothing is
 * added for invisible or empty items.
 */
#include "engine/drawing/draw_list.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/drawing/mesh_projection.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// Borrowed pointers, kept only while one draw list is built.
struct Drawables {
  std::vector<const SpriteRenderer*> sprites;  // hierarchy order
  std::vector<const MeshRenderer*> meshes;     // hierarchy order
  std::vector<Canvas*> canvases;               // hierarchy order
};

// An inactive object hides its whole subtree, while a disabled component hides only itself. Nested
// canvases get entries of their own here, which is why AddCanvasTree can skip them.
void Collect(const GameObject& object, Drawables& out) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components()) {
    if (!component->isActiveAndEnabled()) continue;
    if (auto* sprite = dynamic_cast<const SpriteRenderer*>(component.get()))
      out.sprites.push_back(sprite);
    else if (auto* mesh = dynamic_cast<const MeshRenderer*>(component.get()))
      out.meshes.push_back(mesh);
    else if (auto* canvas = dynamic_cast<Canvas*>(component.get()))
      out.canvases.push_back(canvas);
  }
  for (const auto& child : object.children()) Collect(*child, out);
}

// Drops z. Corners 0 and 1 are the lower and upper ends of the left edge, 3 and 2 those of the
// right edge; the flips, FitAspect and the fill cut all depend on this order.
Quad ToQuad(const Vec3 (&corners)[4]) {
  return {corners[0].xy(), corners[1].xy(), corners[2].xy(), corners[3].xy()};
}

void AddWorldSprite(const SpriteRenderer& renderer, const Camera& camera, DrawList& out) {
  if (!renderer.sprite || renderer.color.a <= 0) return;
  const Vec2 size = renderer.LocalSize();
  if (size.x <= 0 || size.y <= 0) return;
  Vec3 corners[4];
  renderer.WorldCorners(corners);
  for (Vec3& c : corners) c = camera.WorldToScreenPoint(c);
  DrawQuad quad;
  quad.sprite = renderer.sprite.get();
  quad.corners = ToQuad(corners);
  quad.color = renderer.color;
  // Flipping swaps texture coordinates and leaves the corners in place: left with right here,
  // bottom with top below. With both set, each corner ends up with the coordinates of the opposite
  // one.
  if (renderer.flipX) {
    std::swap(quad.uv[0], quad.uv[3]);
    std::swap(quad.uv[1], quad.uv[2]);
  }
  if (renderer.flipY) {
    std::swap(quad.uv[0], quad.uv[1]);
    std::swap(quad.uv[2], quad.uv[3]);
  }
  out.commands.emplace_back(quad);
}

// Shrinks the quad about its centre to the picture's width-to-height ratio.
void FitAspect(Quad& q, float aspect) {
  // Works along the quad's own edges, so a rotated quad stays rotated. For aspect 1, a 200 by 100
  // quad gets keepX = 100 * 1 / 200 = 0.5 and becomes 100 by 100; a 100 by 200 one gets keepY =
  // 0.5.
  const Vec2 across = q[3] - q[0];
  const Vec2 up = q[1] - q[0];
  const float w = across.Length(), h = up.Length();
  // Guards the divisions below; a flat quad is left unchanged.
  if (w <= 0 || h <= 0 || aspect <= 0) return;
  float keepX = 1, keepY = 1;
  if (w / h > aspect)
    keepX = h * aspect / w;
  else
    keepY = w / aspect / h;
  const Vec2 centre = (q[0] + q[2]) * 0.5f;
  const Vec2 halfX = across * (keepX / 2), halfY = up * (keepY / 2);
  q = {centre - halfX - halfY, centre - halfX + halfY, centre + halfX + halfY,
       centre + halfX - halfY};
}

// An image without a sprite still adds a quad, with a null sprite and its plain colour.
void AddImage(const Image& image, const RectTransform& rect, DrawList& out) {
  DrawQuad quad;
  quad.color = image.color;
  quad.color.a = image.EffectiveAlpha();
  if (quad.color.a <= 0) return;
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  quad.corners = ToQuad(corners);
  const Sprite* sprite = image.sprite.get();
  quad.sprite = sprite;
  if (sprite && image.preserveAspect && sprite->width > 0 && sprite->height > 0)
    FitAspect(quad.corners, static_cast<float>(sprite->width) / static_cast<float>(sprite->height));
  // Comes after FitAspect, so the fill is measured on the fitted picture and not on the whole
  // rect.
  if (image.type == Image::Type::Filled) {
    const float fill = Clamp01(image.fillAmount);
    if (fill <= 0) return;
    Quad& q = quad.corners;
    // Pulls the right edge towards the left and cuts the texture by the same share, so the picture
    // is cropped and not squeezed. At fill 0.25, a 200 wide quad keeps its left 50 and u ends at
    // 0.25.
    q[2] = q[1] + (q[2] - q[1]) * fill;
    q[3] = q[0] + (q[3] - q[0]) * fill;
    quad.uv[2].x = quad.uv[3].x = fill;
  }
  out.commands.emplace_back(quad);
}

// Unlike AddImage, this adds nothing without a picture: the source must have data and a size above
// zero.
void AddRawImage(const RawImage& image, const RectTransform& rect, DrawList& out) {
  const PixelSource* pixels = image.pixels();
  if (!pixels || !pixels->PixelData() || pixels->PixelWidth() <= 0 || pixels->PixelHeight() <= 0)
    return;
  DrawQuad quad;
  quad.pixels = pixels;
  quad.pixelsId = image.source.id();
  quad.color = image.color;
  quad.color.a = image.EffectiveAlpha();
  if (quad.color.a <= 0) return;
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  quad.corners = ToQuad(corners);
  out.commands.emplace_back(quad);
}

void AddText(const Text& text, const RectTransform& rect, const Canvas& canvas, DrawList& out) {
  if (text.text.empty() || text.fontSize <= 0) return;
  const float alpha = text.EffectiveAlpha();
  if (alpha <= 0) return;
  const float canvasScale = std::abs(canvas.transform().lossyScale().y);
  const float ownScale = std::abs(text.transform().lossyScale().y);
  // Also keeps the division for draw.scale away from zero.
  if (canvasScale <= 0 || ownScale <= 0) return;
  DrawText draw;
  draw.text = text.text;
  Vec3 corners[4];
  rect.GetWorldCorners(corners);
  draw.corners = ToQuad(corners);
  // The font size takes only the canvas scale; the text's scale relative to its canvas goes into
  // draw.scale. With size 20, canvas scale 2 and own scale 3, pixelSize is 40 and scale 1.5, which
  // together make 60, or 20 * 3.
  draw.pixelSize = static_cast<float>(text.fontSize) * canvasScale;
  draw.scale = ownScale / canvasScale;
  draw.color = text.color;
  draw.color.a = alpha;
  draw.alignment = text.alignment;
  draw.bold = text.bold;
  // The minimum is capped at the font size, so it can never exceed pixelSize; at 0 or below,
  // minPixelSize keeps its default.
  if (text.minFontSize > 0)
    draw.minPixelSize = static_cast<float>(std::min(text.minFontSize, text.fontSize)) * canvasScale;
  out.commands.emplace_back(std::move(draw));
}

void AddCanvasTree(const GameObject& object, const Canvas& canvas, DrawList& out) {
  if (!object.activeInHierarchy()) return;
  // An object without a RectTransform draws nothing itself, but its children are still visited.
  // Parents add their commands before their children.
  if (const auto* rect = object.GetComponent<RectTransform>()) {
    for (const auto& component : object.components()) {
      if (!component->isActiveAndEnabled()) continue;
      if (auto* image = dynamic_cast<const Image*>(component.get()))
        AddImage(*image, *rect, out);
      else if (auto* raw = dynamic_cast<const RawImage*>(component.get()))
        AddRawImage(*raw, *rect, out);
      else if (auto* text = dynamic_cast<const Text*>(component.get()))
        AddText(*text, *rect, canvas, out);
    }
  }
  for (const auto& child : object.children()) {
    if (child->GetComponent<Canvas>()) continue;  // a nested canvas is drawn by its own order
    AddCanvasTree(*child, canvas, out);
  }
}

}  // namespace

void BuildDrawList(World& world, DrawList& out) {
  out.Clear();
  Drawables drawables;
  for (GameObject* root : world.Roots()) Collect(*root, drawables);

  // Without a main camera, sprites and meshes are left out, but canvases are still drawn.
  if (const Camera* camera = Camera::main()) {
    out.background = camera->backgroundColor;
    std::stable_sort(drawables.sprites.begin(), drawables.sprites.end(),
                     [](const SpriteRenderer* a, const SpriteRenderer* b) {
                       return a->sortingOrder < b->sortingOrder;
                     });
    // Starts true when there are no meshes, so ProjectMeshes is not called for an empty list.
    bool meshesDrawn = drawables.meshes.empty();
    for (const SpriteRenderer* sprite : drawables.sprites) {
      // All meshes go in together, after sprites of order 0 or less and before those above 0.
      // Orders -1, 0, 2 give -1, 0, meshes, 2.
      if (!meshesDrawn && sprite->sortingOrder > 0) {
        ProjectMeshes(drawables.meshes, *camera, out);
        meshesDrawn = true;
      }
      AddWorldSprite(*sprite, *camera, out);
    }
    // No sprite had an order above 0, so the meshes come after all of them.
    if (!meshesDrawn) ProjectMeshes(drawables.meshes, *camera, out);
  }

  std::stable_sort(
      drawables.canvases.begin(), drawables.canvases.end(),
      [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  for (Canvas* canvas : drawables.canvases) {
    // World-space canvases are not drawn, as touches do not reach them either.
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace) continue;
    canvas->Refresh();
    AddCanvasTree(canvas->gameObject(), *canvas, out);
  }
}

}  // namespace engine
