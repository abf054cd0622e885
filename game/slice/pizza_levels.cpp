#include "game/slice/pizza_levels.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "engine/core/log.hpp"

using engine::Vec2;
using engine::Vec3;

namespace {

// A cut as its designer means it: the line through `point` at `degrees`, in the layout
// before the pushes of the earlier cuts.
struct DesignedCut {
  // In the design's own units; BuildLevels multiplies it by the solved scale along with the parts.
  Vec2 point;
  // Counter-clockwise from the x axis: 0 runs across, 90 runs up.
  float degrees;
};

// Lengths here set proportions only, since SolveScale resizes the whole layout. The order of the
// cuts matters, because each one pushes the pieces that the next must meet.
struct LevelDesign {
  const char* name;
  const char* texture;
  std::vector<PizzaPart> parts;
  std::array<DesignedCut, 4> cuts;
};

using O = PizzaOutline;

// Four cuts through one centre: across, up, then the two diagonals (the diagonals last,
// so the quarters' pushes run along them and each still meets its corner).
std::array<DesignedCut, 4> Radial(Vec2 c, float turn = 0) {
  // A turn of 22.5 gives lines at 22.5, 112.5, 67.5 and 157.5 degrees; pass the part's own turn to
  // keep the lines on its corners.
  return {{{c, turn}, {c, turn + 90}, {c, turn + 45}, {c, turn + 135}}};
}
// Two pizzas, each cut in four by a line up and a line across through its centre.
std::array<DesignedCut, 4> Quarters(Vec2 a, Vec2 b) { return {{{a, 90}, {a, 0}, {b, 90}, {b, 0}}}; }
// A slab cut along its length and three times across, turned by `turn`.
std::array<DesignedCut, 4> Grid(Vec2 c, float halfWidth, float turn) {
  const float r = turn * engine::kDeg2Rad;
  const Vec2 along{std::cos(r), std::sin(r)};
  // Half the half width is a quarter of the full width: for 3.4 the cross cuts fall at -1.7, 0 and
  // 1.7, making four strips of 1.7 that the lengthwise cut halves into eight. Pass the part's size
  // times its aspect.
  const float quarter = halfWidth / 2;
  return {{{c, turn},
           {c, turn + 90},
           {c + along * quarter, turn + 90},
           {c - along * quarter, turn + 90}}};
}

PizzaPart Part(O outline, Vec2 centre, float size, float hole = 0, float turn = 0,
               float aspect = 1) {
  PizzaPart part;
  part.outline = outline;
  part.centre = centre;
  part.size = size;
  part.hole = hole;
  part.turnDegrees = turn;
  part.aspect = aspect;
  return part;
}

// The two centres are far enough apart that a line across or up through one pizza misses the
// other: at radius 1.35 the lower pizza's top is at 0.45, below the line at 0.9.
const Vec2 kA{-2.6f, 0.9f};
const Vec2 kB{2.6f, -0.9f};

// A gentle climb: a round pizza first, then new outlines, holes, turned shapes and two
// pizzas at once, mixed more as the levels go on. Every level's pizzas sit in the middle
// of the board (a pair side by side around it), each wearing the top made for its outline.
const std::vector<LevelDesign>& Designs() {
  static const std::vector<LevelDesign> designs = {
      {"Round", "round_a", {Part(O::Circle, {0, 0}, 1.9f)}, Radial({0, 0})},
      {"Square", "square_a", {Part(O::Square, {0, 0}, 1.7f)}, Radial({0, 0})},
      {"Long", "long_a", {Part(O::Rect, {0, 0}, 0.85f, 0, 0, 4)}, Grid({0, 0}, 3.4f, 0)},
      {"Ring", "ring_42", {Part(O::Circle, {0, 0}, 2.1f, 0.42f)}, Radial({0, 0})},
      {"Ham and mushrooms", "round_c", {Part(O::Circle, {0, 0}, 1.9f)}, Radial({0, 0})},
      {"Two pizzas",
       "round_b",
       {Part(O::Circle, kA, 1.35f), Part(O::Circle, kB, 1.35f)},
       Quarters(kA, kB)},
      {"Octagon", "octagon_a", {Part(O::Octagon, {0, 0}, 1.9f)}, Radial({0, 0})},
      {"Flower", "flower_a", {Part(O::Flower, {0, 0}, 1.85f)}, Radial({0, 0})},
      {"Diamond", "square_b", {Part(O::Square, {0, 0}, 1.75f, 0, 45)}, Radial({0, 0})},
      {"Wide", "wide_a", {Part(O::Rect, {0, 0}, 1.2f, 0, 0, 2)}, Grid({0, 0}, 2.4f, 0)},
      {"Star", "star_a", {Part(O::Star, {0, 0}, 2.0f)}, Radial({0, 0})},
      {"Square ring", "square_ring_45", {Part(O::Square, {0, 0}, 1.9f, 0.45f)}, Radial({0, 0})},
      {"Tilted square", "square_a", {Part(O::Square, {0, 0}, 1.6f, 0, 15)}, Radial({0, 0}, 15)},
      {"Two squares",
       "square_b",
       {Part(O::Square, kA, 1.25f), Part(O::Square, kB, 1.25f)},
       Quarters(kA, kB)},
      {"Slanted", "long_a", {Part(O::Rect, {0, 0}, 0.8f, 0, 20, 4)}, Grid({0, 0}, 3.2f, 20)},
      {"Olive ring", "ring_42", {Part(O::Circle, {0, 0}, 1.95f, 0.42f)}, Radial({0, 0})},
      {"Turned octagon",
       "octagon_a",
       {Part(O::Octagon, {0, 0}, 1.9f, 0, 22.5f)},
       Radial({0, 0}, 22.5f)},
      {"Two rings",
       "ring_38",
       {Part(O::Circle, kA, 1.45f, 0.38f), Part(O::Circle, kB, 1.45f, 0.38f)},
       Quarters(kA, kB)},
      {"Turned flower",
       "flower_a",
       {Part(O::Flower, {0, 0}, 1.85f, 0, 22.5f)},
       Radial({0, 0}, 22.5f)},
      {"Turned square", "square_b", {Part(O::Square, {0, 0}, 1.7f, 0, 30)}, Radial({0, 0}, 30)},
      {"Thin ring", "ring_62", {Part(O::Circle, {0, 0}, 2.35f, 0.62f)}, Radial({0, 0})},
      {"Two flowers",
       "flower_a",
       {Part(O::Flower, kA, 1.35f), Part(O::Flower, kB, 1.35f)},
       Quarters(kA, kB)},
      {"Octagon ring", "octagon_ring_45", {Part(O::Octagon, {0, 0}, 2.0f, 0.45f)}, Radial({0, 0})},
      {"Two stars",
       "star_a",
       {Part(O::Star, kA, 1.45f), Part(O::Star, kB, 1.45f)},
       Quarters(kA, kB)},
      {"Star ring",
       "star_ring_40",
       {Part(O::Star, {0, 0}, 2.15f, 0.4f, 22.5f)},
       Radial({0, 0}, 22.5f)},
  };
  return designs;
}

// Turns counter-clockwise about the origin: {1, 0} by 90 degrees becomes {0, 1}.
Vec2 Turned(Vec2 p, float degrees) {
  const float r = degrees * engine::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float Dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Unit outline, counter-clockwise, before size, turn and place.
std::vector<Vec2> UnitOutline(PizzaOutline outline, float aspect) {
  std::vector<Vec2> points;
  auto radial = [&](int count, auto radius) {
    for (int i = 0; i < count; ++i) {
      // The last point stops one step short of the full turn, so the first is not repeated; code
      // that walks an outline wraps round to close it.
      const float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
      const float r = radius(a, i);
      points.push_back({r * std::cos(a), r * std::sin(a)});
    }
  };
  switch (outline) {
    case PizzaOutline::Circle: radial(64, [](float, int) { return 1.0f; }); break;
    case PizzaOutline::Octagon: radial(8, [](float, int) { return 1.0f; }); break;
    case PizzaOutline::Flower:
      // The radius swings between 0.88 and 1.12, with eight petal tips at multiples of 45 degrees,
      // where an unturned Radial cut passes through them.
      radial(96, [](float a, int) { return 1 + 0.12f * std::cos(8 * a); });
      break;
    case PizzaOutline::Star:
      // Even points are tips and odd ones notches, which puts the eight tips at multiples of 45
      // degrees.
      radial(16, [](float, int i) { return i % 2 == 0 ? 1.0f : 0.78f; });
      break;
    // A square ignores the part's aspect and shares the rectangle's points.
    case PizzaOutline::Square: aspect = 1; [[fallthrough]];
    case PizzaOutline::Rect:
      // Corners and the middles of the sides, so cuts through the middle meet a point.
      for (const Vec2 p : {Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}, Vec2{-1, 1}, Vec2{-1, 0},
                           Vec2{-1, -1}, Vec2{0, -1}, Vec2{1, -1}})
        points.push_back({p.x * aspect, p.y});
      break;
  }
  return points;
}

// How far the unturned outline reaches from its centre, across and up.
Vec2 Reach(const PizzaPart& part) {
  switch (part.outline) {
    case PizzaOutline::Flower: return Vec2{1.12f, 1.12f} * part.size;
    case PizzaOutline::Rect: return {part.size * part.aspect, part.size};
    default: return {part.size, part.size};
  }
}

// Sums the cross products of neighbouring points, which is positive for counter-clockwise
// outlines. The 2 by 2 unit square sums to 8 and gives 4.
float PolygonArea(const std::vector<Vec2>& p) {
  float twice = 0;
  for (std::size_t i = 0; i < p.size(); ++i) twice += Cross2(p[i], p[(i + 1) % p.size()]);
  return twice / 2;
}

float PolygonLength(const std::vector<Vec2>& p) {
  float length = 0;
  for (std::size_t i = 0; i < p.size(); ++i) length += (p[(i + 1) % p.size()] - p[i]).Length();
  return length;
}

// Counts the edges that a ray from q toward +x crosses; an odd count means inside. An edge counts
// only if its ends lie on different sides of q.y, which also skips level edges and so keeps the
// division from being by zero.
bool InsidePolygon(const std::vector<Vec2>& poly, Vec2 q) {
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is tested too.
  for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vec2 a = poly[i], b = poly[j];
    if ((a.y > q.y) != (b.y > q.y) && q.x < (b.x - a.x) * (q.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

struct Material2D {
  // The two lists run in step: holes[i] belongs to outers[i] and is empty for a part without a
  // hole.
  std::vector<std::vector<Vec2>> outers, holes;
  [[nodiscard]] bool Contains(Vec2 q) const {
    for (std::size_t i = 0; i < outers.size(); ++i)
      if (InsidePolygon(outers[i], q) && (holes[i].empty() || !InsidePolygon(holes[i], q)))
        return true;
    return false;
  }
};

Material2D MaterialOf(const std::vector<PizzaPart>& parts) {
  Material2D m;
  for (const PizzaPart& part : parts) {
    m.outers.push_back(PizzaLevels::Outline(part, false));
    m.holes.push_back(part.hole > 0 ? PizzaLevels::Outline(part, true) : std::vector<Vec2>{});
  }
  return m;
}

Vec2 Direction(float degrees) {
  return {std::cos(degrees * engine::kDeg2Rad), std::sin(degrees * engine::kDeg2Rad)};
}

// The length of the line inside the material, by sampling along it.
float LengthInside(const Material2D& m, DesignedCut cut) {
  constexpr int kSamples = 6000;
  constexpr float kReach = 8;
  const Vec2 d = Direction(cut.degrees);
  int inside = 0;
  for (int i = 0; i < kSamples; ++i) {
    // Samples the middle of each of 6000 steps over 16 units, about 0.0027 apart. Material more
    // than 8 units from the cut's point is not counted.
    const float t = -kReach + 2 * kReach * (static_cast<float>(i) + 0.5f) / kSamples;
    if (m.Contains(cut.point + d * t)) ++inside;
  }
  return 2 * kReach * static_cast<float>(inside) / kSamples;
}

std::vector<PizzaPart> Scaled(std::vector<PizzaPart> parts, float s) {
  for (PizzaPart& part : parts) {
    // Centres scale with sizes so that the layout keeps its shape. The hole is a share of the size
    // and needs no change.
    part.centre = part.centre * s;
    part.size *= s;
  }
  return parts;
}

// The scale at which the designed cuts leave eight pieces of the target area.
float SolveScale(const LevelDesign& design) {
  const Material2D m = MaterialOf(design.parts);
  float area = 0, outline = 0, cuts = 0;
  for (std::size_t i = 0; i < m.outers.size(); ++i) {
    // Both outlines run counter-clockwise, so both areas are positive and the hole's is
    // subtracted. Its length is added below, because the inner wall is surface too.
    area += PolygonArea(m.outers[i]) - (m.holes[i].empty() ? 0 : PolygonArea(m.holes[i]));
    outline += PolygonLength(m.outers[i]) + (m.holes[i].empty() ? 0 : PolygonLength(m.holes[i]));
  }
  for (const DesignedCut& cut : design.cuts) cuts += LengthInside(m, cut);
  const float a = 2 * area;
  // Cut length counts twice, as each cut leaves a new face on both sides.
  const float b = PizzaLevels::kThickness * (outline + 2 * cuts);
  const float c = -8 * PizzaLevels::kTargetArea;
  // c is negative, so the root is real and this is the one positive solution. For "Round", a is
  // about 22.6, b about 8.5 and c is -23.2, which gives a scale near 0.84 and shrinks the radius
  // from 1.9 to about 1.6.
  return (-b + std::sqrt(b * b - 4 * a * c)) / (2 * a);
}

// Plays the cuts on a cloud of points standing for the pizza: each cut finds where the
// pieces it means to cross have been pushed, splits the pieces it crosses and pushes
// every piece away from it, as the game does. Answers the strokes on screen.
std::array<PizzaStroke, 4> PlaceStrokes(const std::vector<PizzaPart>& parts,
                                        const std::array<DesignedCut, 4>& cuts) {
  const Material2D m = MaterialOf(parts);
  struct Sample {
    // `home` stays in the unpushed layout, where the cuts are designed; `now` follows the pushes.
    // Their difference shows how far a spot has moved.
    Vec2 home, now;
    int piece;
  };
  std::vector<Sample> samples;
  constexpr float kStep = 0.05f;
  // The grid spans 12 by 8 units about the container's middle; a scaled layout must fit within it,
  // or its outer parts have no samples.
  for (float y = -4; y <= 4; y += kStep)
    for (float x = -6; x <= 6; x += kStep)
      if (m.Contains({x, y})) samples.push_back({{x, y}, {x, y}, 0});
  std::array<PizzaStroke, 4> strokes{};
  // The samples all start as piece 0, even with two pizzas, so the next free number is 1.
  int pieces = 1;
  for (std::size_t k = 0; k < cuts.size(); ++k) {
    const Vec2 d = Direction(cuts[k].degrees);
    const Vec2 n{-d.y, d.x};
    // Where the pieces along the meant line are now, across the line.
    float shift = 0;
    int near = 0;
    for (const Sample& s : samples)
      if (std::abs(Dot2(s.home - cuts[k].point, n)) < kStep) {
        // Averages how far the samples on the meant line have been pushed across it. In "Long" the
        // third cut's samples have moved 0.06 outward by then, and the fourth's 0.12, pushed by
        // both the second and the third cut.
        shift += Dot2(s.now - s.home, n);
        ++near;
      }
    // With no sample near the line, the cut stays where it was designed.
    const Vec2 base = cuts[k].point + n * (near > 0 ? shift / static_cast<float>(near) : 0);
    // Split each piece the line crosses, then push each side away.
    std::map<int, std::pair<bool, bool>> sides;
    // Notes for each piece whether it has samples on either side; a piece with both is crossed by
    // the line.
    for (const Sample& s : samples) {
      auto& [positive, negative] = sides[s.piece];
      (Dot2(s.now - base, n) >= 0 ? positive : negative) = true;
    }
    std::map<int, int> newPiece;
    for (const auto& [piece, side] : sides)
      if (side.first && side.second) newPiece[piece] = pieces++;
    float tMin = 1e9f, tMax = -1e9f;
    for (Sample& s : samples) {
      const float across = Dot2(s.now - base, n);
      // Measures how far the material reaches along the line, from samples within 0.1 of it. This
      // happens before the push, since the stroke is drawn on pieces that have not yet moved.
      if (std::abs(across) < 2 * kStep) {
        tMin = std::min(tMin, Dot2(s.now - base, d));
        tMax = std::max(tMax, Dot2(s.now - base, d));
      }
      // The negative half takes the new number and the positive half keeps the old one.
      if (across < 0 && newPiece.contains(s.piece)) s.piece = newPiece[s.piece];
    }
    // Follows the same rule as MouseSlice::SliceObjects: nothing moves unless something was split,
    // and then uncut pieces move as well. The two must stay alike, or later strokes miss their
    // pieces.
    if (!newPiece.empty())
      for (Sample& s : samples)
        s.now = s.now + n * (Dot2(s.now - base, n) >= 0 ? PizzaLevels::kSeparation
                                                        : -PizzaLevels::kSeparation);
    // If the line met no samples, the stroke shrinks to its base point and only the margins give
    // it length.
    if (tMin > tMax) tMin = tMax = 0;
    // Runs the stroke past the pizza at both ends: material from -1.6 to 1.6 gives a stroke from
    // -2.2 to 2.2.
    constexpr float kMargin = 0.6f;
    strokes[k] = {base + d * (tMin - kMargin), base + d * (tMax + kMargin)};
  }
  return strokes;
}

std::vector<PizzaLevel> BuildLevels() {
  std::vector<PizzaLevel> levels;
  std::int32_t number = 1;
  for (const LevelDesign& design : Designs()) {
    const float s = SolveScale(design);
    PizzaLevel level;
    level.number = number++;
    level.name = design.name;
    level.texture = design.texture;
    level.parts = Scaled(design.parts, s);
    std::array<DesignedCut, 4> cuts = design.cuts;
    // The points must be scaled before PlaceStrokes runs, because the push there is a fixed world
    // distance that does not scale with the layout.
    for (DesignedCut& cut : cuts) cut.point = cut.point * s;
    level.strokes = PlaceStrokes(level.parts, cuts);
    levels.push_back(std::move(level));
  }
  return levels;
}

}  // namespace

const PizzaLevel& PizzaLevels::Level(std::int32_t number) {
  // Built once, on the first call, which bears the cost of solving and sampling the whole table.
  // The returned references stay valid because the list is not changed afterwards.
  static const std::vector<PizzaLevel> levels = BuildLevels();
  const auto count = static_cast<std::int32_t>(levels.size());
  // Out of range numbers go to the nearest end: 0 gives level 1, and 30 gives level 25.
  if (number < 1 || number > count) {
    engine::Log::Warning("PizzaLevels: no level " + std::to_string(number) + "; showing level " +
                         std::to_string(std::clamp(number, 1, count)));
    number = std::clamp(number, 1, count);
  }
  return levels[static_cast<std::size_t>(number - 1)];
}

std::vector<Vec2> PizzaLevels::Outline(const PizzaPart& part, bool hole) {
  std::vector<Vec2> points = UnitOutline(part.outline, part.aspect);
  const float size = hole ? part.size * part.hole : part.size;
  // Size, then turn, then place: moving first would swing the part about the container instead of
  // its own centre.
  for (Vec2& p : points) p = part.centre + Turned(p * size, part.turnDegrees);
  return points;
}

Vec3 PizzaLevels::ToTemplate(Vec2 plane, float depth) {
  // The template is turned a quarter about x as it is placed; the camera looks along +z.
  static const engine::Quat kBack = engine::Quat::Euler(90, 0, 0).Inverse();
  // Nearer the camera means a smaller z, so a depth of 0.1 enters as -0.1.
  return kBack * Vec3{plane.x, plane.y, -depth};
}

engine::Mesh PizzaLevels::BuildMesh(const PizzaPart& part) {
  const std::vector<Vec2> outer = Outline(part, false);
  const std::vector<Vec2> inner = part.hole > 0 ? Outline(part, true) : std::vector<Vec2>{};
  const float half = kThickness / 2;
  // The picture is laid in the part's own frame, before its turn, over the outline's reach,
  // so a top made for the outline fits it (crust on the rim, toppings clear of a hole) and
  // turns with the pizza.
  const Vec2 reach = Reach(part);
  auto pictureUv = [&](Vec2 p) {
    const Vec2 q = Turned(p - part.centre, -part.turnDegrees);
    return Vec2{0.5f + q.x / (2 * reach.x), 0.5f + q.y / (2 * reach.y)};
  };
  constexpr Vec2 kCrustUv{0.5f, 0.004f};  // the picture's crust band

  engine::Mesh mesh;
  const Vec3 towardCamera = ToTemplate({0, 0}, 1);
  auto vertex = [&](Vec2 p, float depth, Vec3 normal, Vec2 uv) {
    mesh.vertices.push_back(ToTemplate(p, depth));
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<std::int32_t>(mesh.vertices.size() - 1);
  };
  // Winds each triangle to face `outward`.
  auto triangle = [&](std::int32_t a, std::int32_t b, std::int32_t c, Vec3 outward) {
    const Vec3 face = engine::Cross(
        mesh.vertices[static_cast<std::size_t>(b)] - mesh.vertices[static_cast<std::size_t>(a)],
        mesh.vertices[static_cast<std::size_t>(c)] - mesh.vertices[static_cast<std::size_t>(a)]);
    if (engine::Dot(face, outward) < 0) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
  };
  const std::size_t count = outer.size();
  for (const float side : {1.0f, -1.0f}) {
    const Vec3 normal = towardCamera * side;
    const bool front = side > 0;
    std::vector<std::int32_t> ring, hole;
    for (const Vec2 p : outer)
      ring.push_back(vertex(p, half * side, normal, front ? pictureUv(p) : kCrustUv));
    for (const Vec2 p : inner)
      hole.push_back(vertex(p, half * side, normal, front ? pictureUv(p) : kCrustUv));
    if (inner.empty()) {
      const std::int32_t centre =
          vertex(part.centre, half * side, normal, front ? pictureUv(part.centre) : kCrustUv);
      for (std::size_t i = 0; i < count; ++i)
        triangle(centre, ring[i], ring[(i + 1) % count], normal);
    } else {
      for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = (i + 1) % count;
        triangle(ring[i], ring[j], hole[j], normal);
        triangle(ring[i], hole[j], hole[i], normal);
      }
    }
  }
  auto rim = [&](const std::vector<Vec2>& loop, bool facingOut) {
    for (std::size_t i = 0; i < loop.size(); ++i) {
      const Vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
      const Vec2 edge = b - a;
      Vec2 out2{edge.y, -edge.x};  // right of a counter-clockwise edge: outward
      if (!facingOut) out2 = out2 * -1;
      const Vec3 out = engine::Normalized(ToTemplate(out2, 0));
      const std::int32_t a0 = vertex(a, half, out, kCrustUv), a1 = vertex(a, -half, out, kCrustUv);
      const std::int32_t b0 = vertex(b, half, out, kCrustUv), b1 = vertex(b, -half, out, kCrustUv);
      triangle(a0, b0, b1, out);
      triangle(a0, b1, a1, out);
    }
  };
  rim(outer, true);
  if (!inner.empty()) rim(inner, false);
  return mesh;
}
