#pragma once
// What one frame draws, in order, as plain data a backend can execute: the camera's
// background, the world's pictures, then the screen-space canvases over them. Every
// position is in screen pixels with the origin at the bottom-left corner.
#include <array>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/raw_image.hpp"

namespace engine {

class World;

// Corners in the order bottom-left, top-left, top-right, bottom-right.
using Quad = std::array<Vec2, 4>;

// A picture from a file (`sprite`), or from pixels made while the game runs (`pixels`),
// or else a plain colour rectangle.
struct DrawQuad {
  const Sprite* sprite = nullptr;  // lives at least as long as the frame
  const PixelSource* pixels = nullptr;
  ObjectId pixelsId{};  // the component holding `pixels`: names it across frames
  Quad corners{};
  // Picture coordinates per corner: 0..1, with (0, 0) the picture's top-left pixel.
  Quad uv{Vec2{0, 1}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}};
  Color color = Color::White();  // multiplies the picture; alpha included
};

// A text laid out inside a rectangle, centred vertically.
struct DrawText {
  std::string text;
  Quad corners{};
  // Glyph size in pixels at the canvas's scale; `scale` is how much larger the element
  // itself is drawn (an animated pop-up), so a growing text keeps its rendered glyphs.
  float pixelSize = 0;
  float scale = 1;
  Color color = Color::White();
  Text::Align alignment = Text::Align::Center;
  bool bold = false;
  // Above 0: kept inside `corners`, drawn down to this size (at the canvas's scale) first.
  float minPixelSize = 0;
};

// One corner of a drawn triangle: where it lands on the screen, where it samples the
// picture (0..1, (0, 0) the top-left pixel) and the colour that multiplies it there.
struct MeshVertex {
  Vec2 position;
  Vec2 uv;
  Color color = Color::White();
  bool operator==(const MeshVertex&) const = default;
};

// Triangles of 3D meshes already projected, lit and sorted far to near: three vertices
// per triangle, drawn in order, so a nearer face covers a farther one.
struct DrawMesh {
  const Sprite* texture = nullptr;  // none: plain colours
  std::vector<MeshVertex> vertices;
};

using DrawCommand = std::variant<DrawQuad, DrawText, DrawMesh>;

struct DrawList {
  Color background{0, 0, 0, 1};       // the main camera's, black without a camera
  std::vector<DrawCommand> commands;  // first drawn first
  void Clear() {
    background = {0, 0, 0, 1};
    commands.clear();
  }
};

// Fills `out` with the current frame of `world`: only objects active in the hierarchy
// and enabled components. World pictures go through the main camera, sorted by sorting
// order and then by hierarchy order; canvases follow by sorting order, each drawn depth
// first so that later elements cover earlier ones. Meshes are drawn among the world's
// pictures after those of sorting order 0 and before the higher ones, their triangles
// sorted by distance from the camera. Canvas layout is brought up to the
// current screen size first.
void BuildDrawList(World& world, DrawList& out);

}  // namespace engine
