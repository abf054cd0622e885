#pragma once
// The 25 pizzas of the slicing puzzle as a table: each level's pizzas (outline, place,
// size, hole), its picture's look, and the four cuts its designer meant. From the table
// come the templates' meshes and the four strokes a player can draw to make eight equal
// pieces of the target area.
//
// Every pizza is sized so that the designed cuts leave pieces of exactly kTargetArea: a
// piece's surface is its top and bottom plus a band of the slab's thickness round its
// outline, rim and cut faces alike, so the level's total after four cuts is
// 2·A·s² + h·(P + 2·L)·s for the layout's area A, outline length P and cut length L at
// scale s, solved for s.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/mesh/mesh.hpp"

enum class PizzaOutline { Circle, Square, Rect, Octagon, Flower, Star };

struct PizzaPart {
  PizzaOutline outline = PizzaOutline::Circle;
  engine::Vec2 centre{};  // in the pizza's plane, from the container, world units
  float size = 1;         // the outline's radius (half the height for a rectangle)
  float aspect = 1;       // a rectangle's width over its height
  float hole = 0;         // a hole of the same outline, as a share of `size`; 0 for none
  float turnDegrees = 0;  // the outline turned about its centre
};

// A drag across the screen's plane of the pizza, world units from the container.
struct PizzaStroke {
  engine::Vec2 from;
  engine::Vec2 to;
};

struct PizzaLevel {
  std::int32_t number = 0;
  std::string name;
  std::string texture;  // the picture its material wraps on the pizza
  std::vector<PizzaPart> parts;
  // The designed cuts in order, each placed where the pieces are once the earlier cuts
  // have pushed them apart by kSeparation.
  std::array<PizzaStroke, 4> strokes;
};

struct PizzaLevels {
  static constexpr float kTargetArea = 2.9f;
  static constexpr float kThickness = 0.2f;
  // How far a cut pushes the two sides apart (the cutting scene's `separation`).
  static constexpr float kSeparation = 0.06f;

  // Level 1 to 25; any other number is brought into range (logged).
  [[nodiscard]] static const PizzaLevel& Level(std::int32_t number);
  // The outline of a part in the pizza's plane, counter-clockwise; the hole's outline, if
  // any, has as many points at the same angles.
  [[nodiscard]] static std::vector<engine::Vec2> Outline(const PizzaPart& part, bool hole);
  // A closed slab mesh of the part, lying in the template's own x-z plane (the template
  // is turned a quarter about x to face the camera): its face toward the camera has the
  // picture, the rim and the back are crust.
  [[nodiscard]] static engine::Mesh BuildMesh(const PizzaPart& part);
  // The template's own coordinates of a point of the pizza's plane at `depth` from its
  // middle toward the camera.
  [[nodiscard]] static engine::Vec3 ToTemplate(engine::Vec2 plane, float depth);
};
