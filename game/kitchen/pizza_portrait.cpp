/*
 * Draws a pizza's object tree in software into a square RGBA picture and takes bites out of the
 * result. ComposePizzaPicture walks the tree from the pizza down, turns each node's rectangle into
 * pixel corners and blends its image over what is already there, so children cover their parents
 * and later siblings cover earlier ones. Sprite files are decoded once and shared through the
 * run's state, while RawImage pixels are read afresh each time. PizzaPortrait keeps the finished
 * picture: Refresh replaces it and restarts the bites, and Bite changes what the last Refresh
 * drew.
 */
#include "game/kitchen/pizza_portrait.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/resources/png_codec.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/kitchen/pizza_bite.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Decoded once a run: the same few pictures (dough, crust, toppings) serve every pizza.
struct PortraitPictures {
  std::map<std::string, std::unique_ptr<engine::RgbaPicture>> decoded;
  std::set<std::string> unreadable;  // warned about once
};

// Pixels are looked up by file path alone, so sprites of one file share them. The cache keeps
// ownership and drops no entry here; a file that failed is not tried again in the same run and
// gives null.
const engine::RgbaPicture* PixelsOf(const engine::Sprite& sprite) {
  auto& [decoded, unreadable] = engine::RunState<PortraitPictures>();
  const std::string file = sprite.file.string();
  if (auto it = decoded.find(file); it != decoded.end()) return it->second.get();
  if (unreadable.contains(file)) return nullptr;
  auto read = engine::ReadPng(sprite.file);
  if (!read) {
    engine::Log::Warning("pizza picture: " + read.error);
    unreadable.insert(file);
    return nullptr;
  }
  return decoded.emplace(file, std::make_unique<engine::RgbaPicture>(std::move(*read.value)))
      .first->second.get();
}

// A point of `node`'s space in the pizza's space, through the transforms in between
// (the pizza's own place, turn and scale play no part).
Vec3 InPizzaSpace(const GameObject& node, const GameObject& pizza, Vec3 p) {
  // Each level scales, then turns, then moves, and the walk stops before the pizza's own
  // transform. With scale 2, no turn and position (5, 0, 0), the point (10, 0, 0) becomes (25, 0,
  // 0) one level up.
  for (const GameObject* at = &node; at && at != &pizza; at = at->parent()) {
    const engine::Transform& t = at->transform();
    const Vec3 s = t.localScale();
    p = t.localPosition() + t.localRotation() * Vec3{p.x * s.x, p.y * s.y, p.z * s.z};
  }
  return p;
}

// Borrows the pixels, four bytes each in rows without padding; they must outlive the Draw call.
struct Sampler {
  const std::uint8_t* pixels;
  int width;
  int height;
  // Bilinear, clamped at the edges; u, v in texels with rows from the top.
  void At(float u, float v, float out[4]) const {
    // Texel centres lie at halves, hence the shift: u = 2 becomes 1.5, midway between texels 1 and
    // 2. The clamp keeps x0 and y0 inside the picture.
    u = std::clamp(u - 0.5f, 0.0f, static_cast<float>(width - 1));
    v = std::clamp(v - 0.5f, 0.0f, static_cast<float>(height - 1));
    const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
    const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
    const float fx = u - static_cast<float>(x0), fy = v - static_cast<float>(y0);
    auto px = [&](int x, int y) {
      return pixels + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(x)) *
                          4;
    };
    const std::uint8_t* texels[4] = {px(x0, y0), px(x1, y0), px(x0, y1), px(x1, y1)};
    const float weights[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    // Colours are weighted by their alpha, so that clear pixels lend no colour to edges.
    float rgb[3] = {0, 0, 0}, a = 0;
    for (int k = 0; k < 4; ++k) {
      const float wa = weights[k] * texels[k][3];
      for (int c = 0; c < 3; ++c) rgb[c] += texels[k][c] * wa;
      a += wa;
    }
    // An opaque red texel and a clear one at equal weight give full red with alpha 127.5, not a
    // darkened red. When all four are clear there is nothing to divide by.
    for (int c = 0; c < 3; ++c) out[c] = a > 0 ? rgb[c] / a : 0;
    out[3] = a;
  }
};

// Lays the picture over `into` across the quad of corners (bottom-left, top-left,
// top-right, bottom-right) in output pixels.
void Draw(engine::RgbaPicture& into, const Sampler& source, const Vec2 corners[4],
          engine::Color tint) {
  const Vec2 origin = corners[0];
  const Vec2 across{corners[3].x - origin.x, corners[3].y - origin.y};
  const Vec2 up{corners[1].x - origin.x, corners[1].y - origin.y};
  // The quad is taken as a parallelogram spanned by two edges; the top-right corner only widens
  // the bounds. A determinant near zero means it has collapsed to a line or point and covers
  // nothing.
  const float det = across.x * up.y - across.y * up.x;
  if (std::abs(det) < 1e-6f) return;
  float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
  for (int k = 1; k < 4; ++k) {
    minX = std::min(minX, corners[k].x);
    maxX = std::max(maxX, corners[k].x);
    minY = std::min(minY, corners[k].y);
    maxY = std::max(maxY, corners[k].y);
  }
  const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
  const int x1 = std::min(into.width, static_cast<int>(std::ceil(maxX)));
  const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
  const int y1 = std::min(into.height, static_cast<int>(std::ceil(maxY)));
  const float alpha = std::clamp(tint.a, 0.0f, 1.0f);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - origin.x;
      const float dy = static_cast<float>(y) + 0.5f - origin.y;
      // Solves for the pixel centre's shares along the two edges. With origin (0, 10), across (10,
      // 0) and up (0, -10), det is -100 and the centre (2.5, 7.5) gives s = t = 0.25. Dividing by
      // the signed det makes mirrored quads work too.
      const float s = (dx * up.y - dy * up.x) / det;
      const float t = (across.x * dy - across.y * dx) / det;
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      float texel[4];
      // t runs up the quad; the picture's rows run down from its top.
      source.At(s * static_cast<float>(source.width), (1 - t) * static_cast<float>(source.height),
                texel);
      const float sa = texel[3] / 255.0f * alpha;
      // Besides saving work, this keeps outA above zero for the division below.
      if (sa <= 0) continue;
      std::uint8_t* d = into.at(x, y);
      const float da = d[3] / 255.0f;
      // Source-over blending with colours stored unmultiplied: half-clear over half-clear gives
      // 0.5 + 0.5 * 0.5 = 0.75.
      const float outA = sa + da * (1 - sa);
      const float tints[3] = {tint.r, tint.g, tint.b};
      for (int k = 0; k < 3; ++k) {
        const float src = texel[k] * tints[k];
        d[k] = static_cast<std::uint8_t>(
            std::clamp((src * sa + d[k] * da * (1 - sa)) / outA + 0.5f, 0.0f, 255.0f));
      }
      d[3] = static_cast<std::uint8_t>(std::clamp(outA * 255.0f + 0.5f, 0.0f, 255.0f));
    }
  }
}

struct Frame {
  engine::Rect pizza;  // the pizza's rectangle in its own space
  int side;
  // Flips y, as rows run down from the top. For a 200 by 200 rectangle starting at (-100, -100)
  // and side 512, (0, 0) lands on (256, 256) and (-100, 100) on (0, 0).
  [[nodiscard]] Vec2 ToPixels(Vec3 p) const {
    return {(p.x - pizza.x) / pizza.width * static_cast<float>(side),
            (pizza.y + pizza.height - p.y) / pizza.height * static_cast<float>(side)};
  }
};

void DrawNode(engine::RgbaPicture& into, const GameObject& node, const GameObject& pizza,
              const Frame& frame) {
  // The pizza itself may be hidden from the counter; what lies on it still counts.
  if (&node != &pizza && !node.activeSelf()) return;
  // A picture of the pizza shown on it is not a part of it.
  if (node.GetComponent<PizzaPortrait>()) return;
  const auto* rt = node.GetComponent<engine::RectTransform>();
  // The pizza node's own image is not drawn, only what hangs below it. A node without a
  // RectTransform draws nothing itself, but its children are still visited.
  if (rt && &node != &pizza) {
    const engine::Rect r = rt->rect();
    const Vec3 local[4] = {{r.x, r.y, 0},
                           {r.x, r.y + r.height, 0},
                           {r.x + r.width, r.y + r.height, 0},
                           {r.x + r.width, r.y, 0}};
    Vec2 corners[4];
    for (int k = 0; k < 4; ++k) corners[k] = frame.ToPixels(InPizzaSpace(node, pizza, local[k]));
    // An Image with a sprite wins even if its file cannot be read; the RawImage is tried only when
    // there is no such sprite.
    if (const auto* image = node.GetComponent<engine::Image>(); image && image->sprite) {
      if (const engine::RgbaPicture* pixels = PixelsOf(*image->sprite))
        Draw(into, {pixels->pixels.data(), pixels->width, pixels->height}, corners, image->color);
    } else if (const auto* raw = node.GetComponent<engine::RawImage>()) {
      if (const engine::PixelSource* source = raw->pixels();
          source && source->PixelData() && source->PixelWidth() > 0)
        Draw(into, {source->PixelData(), source->PixelWidth(), source->PixelHeight()}, corners,
             raw->color);
    }
  }
  for (const auto& child : node.children()) DrawNode(into, *child, pizza, frame);
}

}  // namespace

engine::RgbaPicture ComposePizzaPicture(const GameObject& pizza, int side) {
  engine::RgbaPicture picture(side, side);
  const auto* rt = pizza.GetComponent<engine::RectTransform>();
  if (!rt || rt->rect().width <= 0 || rt->rect().height <= 0) {
    engine::Log::Warning("pizza picture: the pizza has no rectangle to draw");
    return picture;
  }
  DrawNode(picture, pizza, pizza, Frame{rt->rect(), side});
  return picture;
}

void PizzaPortrait::Refresh(const GameObject& pizza) {
  // The clamp turns a side of 0 into 16 and limits the memory a large one can take.
  picture_ = ComposePizzaPicture(pizza, std::clamp(side, 16, 2048));
  bites_ = 0;
  ++version_;
}

bool PizzaPortrait::Bite() {
  const bool ate = TakeBite(picture_, bites_) > 0;
  // Counted even when nothing was eaten; otherwise the next call would try the same empty place
  // again.
  ++bites_;
  ++version_;
  return ate;
}
