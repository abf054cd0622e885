/*
 * Divides a triangle mesh along a plane into a positive and a negative piece and caps the
 * openings. SliceMesh drives the work: vertices are sorted by side, triangles are copied whole or
 * split, and the section gathered on the way is closed into the cut face. Tables map source
 * vertices and edges to their copies, so neighbouring triangles share vertices within a piece. The
 * order matters: splitting reads the distances and sides that classification stores, and capping
 * needs the edges of the whole mesh.
 */
#include "game/slice/cut/mesh_cutter.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"

namespace {

float TriangleArea(engine::Vec3 a, engine::Vec3 b, engine::Vec3 c) {
  return 0.5f * engine::Cross(b - a, c - a).Length();
}

float LengthSquared(engine::Vec3 v) { return engine::Dot(v, v); }

}  // namespace

MeshCutter::MeshCutter(std::size_t capacity)
    : positive_(capacity), negative_(capacity), section_(capacity), edgeCuts_(capacity * 2) {
  distance_.reserve(capacity);
  side_.reserve(capacity);
  positiveIndex_.reserve(capacity);
  negativeIndex_.reserve(capacity);
  cutVertices_.reserve(capacity);
  facePositive_.reserve(capacity);
  faceNegative_.reserve(capacity);
}

// A false return leaves both pieces empty: the early ones follow the clearing here, and the last
// one clears again because splitting may have filled a piece before it failed.
bool MeshCutter::SliceMesh(const engine::Mesh& mesh, const CutPlane& plane) {
  positive_.Clear();
  negative_.Clear();
  // No frame can be built without a direction, so a fixed plane fills in; the previous cut's
  // section is forgotten even when this cut is refused.
  section_.Begin(plane.HasDirection() ? plane : CutPlane{{0, 0, 1}, 0});
  firstVertex_ = mesh.vertices.empty() ? engine::Vec3{0, 0, 0} : mesh.vertices.front();
  if (!plane.HasDirection()) {
    engine::Log::Warning("MeshCutter: the cutting plane has no direction; nothing is cut");
    return false;
  }
  const std::size_t count = mesh.vertices.size();
  // Normals and uvs may be absent, but when present they are read with the vertex's index, so
  // their lengths must match. Index values are checked later, as the triangles are walked.
  if ((!mesh.normals.empty() && mesh.normals.size() != count) ||
      (!mesh.uvs.empty() && mesh.uvs.size() != count) || mesh.triangles.size() % 3 != 0) {
    engine::Log::Error("MeshCutter: the mesh's arrays disagree (" + engine::MeshProblem(mesh) +
                       "); nothing is cut");
    return false;
  }
  plane_ = plane;
  withNormals_ = !mesh.normals.empty();
  withUvs_ = !mesh.uvs.empty();
  if (!ClassifyVertices(mesh)) return false;
  // Vertices on both sides do not guarantee two pieces: a vertex that no triangle uses may be the
  // only one on its side.
  if (!SplitTriangles(mesh) || positive_.Empty() || negative_.Empty()) {
    positive_.Clear();
    negative_.Clear();
    return false;
  }
  AddCutFaces();
  return true;
}

bool MeshCutter::ClassifyVertices(const engine::Mesh& mesh) {
  const std::size_t count = mesh.vertices.size();
  distance_.resize(count);
  side_.resize(count);
  positiveIndex_.assign(count, -1);
  negativeIndex_.assign(count, -1);
  if (count == 0) return false;

  engine::Vec3 low = mesh.vertices[0], high = mesh.vertices[0];
  float largest = std::abs(plane_.distance);
  for (std::size_t v = 0; v < count; ++v) {
    const engine::Vec3 p = mesh.vertices[v];
    distance_[v] = plane_.SignedDistance(p);
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    largest = std::max({largest, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
  }
  // A vertex this close counts as on the plane: a hair of the mesh's size, and never less
  // than what rounding of the distance itself can reach.
  tolerance_ = 1e-5f * (high - low).Length() + 16 * FLT_EPSILON * largest;
  bool anyPositive = false, anyNegative = false;
  for (std::size_t v = 0; v < count; ++v) {
    const float d = distance_[v];
    // For a cube of side 1 around the origin, cut through its centre, the tolerance is about
    // 1.7e-5 + 0.1e-5; near coordinate 1000 the second term, about 1.9e-3, takes over. A distance
    // equal to the tolerance still counts as on the plane.
    const std::int8_t side = d > tolerance_ ? 1 : (d < -tolerance_ ? -1 : 0);
    side_[v] = side;
    anyPositive |= side > 0;
    anyNegative |= side < 0;
  }
  return anyPositive && anyNegative;
}

bool MeshCutter::SplitTriangles(const engine::Mesh& mesh) {
  // Cleared together, since the ids in the first are indices into the second.
  edgeCuts_.Clear();
  cutVertices_.clear();
  const auto count = static_cast<std::int32_t>(mesh.vertices.size());
  const std::size_t indexCount = mesh.triangles.size();
  for (std::size_t t = 0; t < indexCount; t += 3) {
    const std::int32_t corner[3] = {mesh.triangles[t], mesh.triangles[t + 1],
                                    mesh.triangles[t + 2]};
    // Has to come before side_ is read with these indices. Triangles handled earlier are already
    // in the pieces; the caller discards them.
    if (corner[0] < 0 || corner[0] >= count || corner[1] < 0 || corner[1] >= count ||
        corner[2] < 0 || corner[2] >= count) {
      engine::Log::Error("MeshCutter: the mesh's arrays disagree (" + engine::MeshProblem(mesh) +
                         "); nothing is cut");
      return false;
    }
    const int s0 = side_[static_cast<std::size_t>(corner[0])];
    const int s1 = side_[static_cast<std::size_t>(corner[1])];
    const int s2 = side_[static_cast<std::size_t>(corner[2])];
    const bool anyPositive = s0 > 0 || s1 > 0 || s2 > 0;
    const bool anyNegative = s0 < 0 || s1 < 0 || s2 < 0;
    if (anyPositive && anyNegative) {
      SplitTriangle(mesh, corner);
    } else if (anyPositive || anyNegative) {
      const bool positive = anyPositive;
      TempMesh& side = positive ? positive_ : negative_;
      std::vector<std::int32_t>& index = positive ? positiveIndex_ : negativeIndex_;
      AddTriangle(side, SideVertex(side, index, mesh, corner[0]),
                  SideVertex(side, index, mesh, corner[1]),
                  SideVertex(side, index, mesh, corner[2]));
      // An edge lying in the plane bounds the positive piece's opening, unless the piece
      // also lies on its other side (then the two directions cancel).
      if (positive && (s0 == 0) + (s1 == 0) + (s2 == 0) == 2) {
        // first is the corner after the one off the plane, which keeps the edge in the triangle's
        // winding: sides (0, +, 0) give first = 2 and the edge from corner 2 to corner 0. The
        // negative piece reports nothing, because its triangle runs the same edge backwards and
        // would cancel it.
        const int first = s0 != 0 ? 1 : (s1 != 0 ? 2 : 0);
        section_.AddEdge(OnPlanePoint(mesh, corner[first]),
                         OnPlanePoint(mesh, corner[(first + 1) % 3]));
      }
    } else {
      AddCoplanarTriangle(mesh, corner);
    }
  }
  return true;
}

// Expects corners on both sides, so at most one lies in the plane. New triangles keep the source's
// winding, and the section receives the positive part's edge along the plane in that same
// direction.
void MeshCutter::SplitTriangle(const engine::Mesh& mesh, const std::int32_t (&corner)[3]) {
  const auto sideOf = [this](std::int32_t v) { return side_[static_cast<std::size_t>(v)]; };
  int onPlane = -1;
  for (int i = 0; i < 3; ++i) {
    if (sideOf(corner[i]) == 0) onPlane = i;
  }
  if (onPlane >= 0) {
    // One corner in the plane, the edge opposite it crossing: two triangles, one a side.
    const std::int32_t z = corner[onPlane];
    const std::int32_t a = corner[(onPlane + 1) % 3];
    const std::int32_t b = corner[(onPlane + 2) % 3];
    const CutVertex cut = EdgeCut(mesh, a, b);
    const bool aPositive = sideOf(a) > 0;
    TempMesh& aSide = aPositive ? positive_ : negative_;
    TempMesh& bSide = aPositive ? negative_ : positive_;
    std::vector<std::int32_t>& aIndex = aPositive ? positiveIndex_ : negativeIndex_;
    std::vector<std::int32_t>& bIndex = aPositive ? negativeIndex_ : positiveIndex_;
    AddTriangle(aSide, SideVertex(aSide, aIndex, mesh, z), SideVertex(aSide, aIndex, mesh, a),
                aPositive ? cut.positive : cut.negative);
    AddTriangle(bSide, SideVertex(bSide, bIndex, mesh, z), aPositive ? cut.negative : cut.positive,
                SideVertex(bSide, bIndex, mesh, b));
    const std::int32_t zPoint = OnPlanePoint(mesh, z);
    // The two parts are (z, a, cut) and (z, cut, b). If a is positive, its part runs from cut to
    // z; otherwise the positive part is b's and runs from z to cut.
    if (aPositive) {
      section_.AddEdge(cut.point, zPoint);
    } else {
      section_.AddEdge(zPoint, cut.point);
    }
    return;
  }

  // One corner alone on its side: a triangle there, a quad of two triangles on the other.
  int lone = 0;
  // No corner is on the plane here, so two sides are alike and one differs; 0 remains when neither
  // test hits. Sides (+, -, +) give lone = 1.
  if (sideOf(corner[1]) != sideOf(corner[0]) && sideOf(corner[1]) != sideOf(corner[2])) lone = 1;
  if (sideOf(corner[2]) != sideOf(corner[0]) && sideOf(corner[2]) != sideOf(corner[1])) lone = 2;
  const std::int32_t l = corner[lone];
  const std::int32_t a = corner[(lone + 1) % 3];
  const std::int32_t b = corner[(lone + 2) % 3];
  const CutVertex cutA = EdgeCut(mesh, l, a);
  const CutVertex cutB = EdgeCut(mesh, b, l);
  const bool lonePositive = sideOf(l) > 0;
  TempMesh& loneSide = lonePositive ? positive_ : negative_;
  TempMesh& quadSide = lonePositive ? negative_ : positive_;
  std::vector<std::int32_t>& loneIndex = lonePositive ? positiveIndex_ : negativeIndex_;
  std::vector<std::int32_t>& quadIndex = lonePositive ? negativeIndex_ : positiveIndex_;
  AddTriangle(loneSide, SideVertex(loneSide, loneIndex, mesh, l),
              lonePositive ? cutA.positive : cutA.negative,
              lonePositive ? cutB.positive : cutB.negative);
  // The quad runs qa, va, vb, qb, and both ways of dividing it below keep that winding.
  const std::int32_t qa = lonePositive ? cutA.negative : cutA.positive;
  const std::int32_t qb = lonePositive ? cutB.negative : cutB.positive;
  const std::int32_t va = SideVertex(quadSide, quadIndex, mesh, a);
  const std::int32_t vb = SideVertex(quadSide, quadIndex, mesh, b);
  // The shorter diagonal makes the better-shaped pair.
  const std::span<const engine::Vec3> points = section_.Points();
  // The view of the points is taken after both EdgeCut calls, because adding a point can move the
  // list and leave an earlier view dangling.
  const engine::Vec3 pa = points[static_cast<std::size_t>(cutA.point)];
  const engine::Vec3 pb = points[static_cast<std::size_t>(cutB.point)];
  if (LengthSquared(mesh.vertices[static_cast<std::size_t>(b)] - pa) <=
      LengthSquared(mesh.vertices[static_cast<std::size_t>(a)] - pb)) {
    AddTriangle(quadSide, qa, va, vb);
    AddTriangle(quadSide, qa, vb, qb);
  } else {
    AddTriangle(quadSide, qa, va, qb);
    AddTriangle(quadSide, va, vb, qb);
  }
  // A lone positive triangle runs l, cutA, cutB; otherwise the positive piece has the quad, whose
  // closing side runs from cutB to cutA.
  if (lonePositive) {
    section_.AddEdge(cutA.point, cutB.point);
  } else {
    section_.AddEdge(cutB.point, cutA.point);
  }
}

void MeshCutter::AddCoplanarTriangle(const engine::Mesh& mesh, const std::int32_t (&corner)[3]) {
  // A face lying in the plane belongs to the piece it faces away from: a pizza's top in the
  // plane stays with the pizza below it.
  const engine::Vec3 a = mesh.vertices[static_cast<std::size_t>(corner[0])];
  const engine::Vec3 b = mesh.vertices[static_cast<std::size_t>(corner[1])];
  const engine::Vec3 c = mesh.vertices[static_cast<std::size_t>(corner[2])];
  // With normal (0,0,1), the corners (0,0,0), (1,0,0), (0,1,0) give 1: the triangle faces along
  // the normal and goes to the negative piece.
  const float facing = engine::Dot(engine::Cross(b - a, c - a), plane_.normal);
  if (facing == 0) return;  // no area: nothing to keep
  const bool positive = facing < 0;
  TempMesh& side = positive ? positive_ : negative_;
  std::vector<std::int32_t>& index = positive ? positiveIndex_ : negativeIndex_;
  AddTriangle(side, SideVertex(side, index, mesh, corner[0]),
              SideVertex(side, index, mesh, corner[1]), SideVertex(side, index, mesh, corner[2]));
  if (!positive) return;
  const std::int32_t p0 = OnPlanePoint(mesh, corner[0]);
  const std::int32_t p1 = OnPlanePoint(mesh, corner[1]);
  const std::int32_t p2 = OnPlanePoint(mesh, corner[2]);
  // Neighbouring triangles of the positive piece run these edges the other way, so they cancel and
  // no cut face is laid over a surface that already exists.
  section_.AddEdge(p0, p1);
  section_.AddEdge(p1, p2);
  section_.AddEdge(p2, p0);
}

engine::Vec3 MeshCutter::Position(const engine::Mesh& mesh, std::int32_t vertex) const {
  const auto v = static_cast<std::size_t>(vertex);
  const engine::Vec3 p = mesh.vertices[v];
  // A vertex counted as on the plane is moved onto it, so the pieces and their cut faces
  // meet exactly.
  return side_[v] == 0 ? p - plane_.normal * distance_[v] : p;
}

// Copies a source vertex into a piece on first use and returns the same index afterwards. `index`
// must be the table that belongs to `side`. Attributes are pushed along with the position so that
// the arrays stay parallel.
std::int32_t MeshCutter::SideVertex(TempMesh& side, std::vector<std::int32_t>& index,
                                    const engine::Mesh& mesh, std::int32_t vertex) {
  std::int32_t& slot = index[static_cast<std::size_t>(vertex)];
  if (slot >= 0) return slot;
  slot = static_cast<std::int32_t>(side.vertices.size());
  side.vertices.push_back(Position(mesh, vertex));
  if (withNormals_) side.normals.push_back(mesh.normals[static_cast<std::size_t>(vertex)]);
  if (withUvs_) side.uvs.push_back(mesh.uvs[static_cast<std::size_t>(vertex)]);
  return slot;
}

MeshCutter::CutVertex MeshCutter::EdgeCut(const engine::Mesh& mesh, std::int32_t a,
                                          std::int32_t b) {
  const auto next = static_cast<std::int32_t>(cutVertices_.size());
  // The candidate id is the place the cut would take in cutVertices_. Any other answer means this
  // edge was cut before, and its vertices are reused in both pieces.
  const std::int32_t id = edgeCuts_.FindOrAdd(EdgeKey::Of(a, b), next);
  if (id != next) return cutVertices_[static_cast<std::size_t>(id)];

  // Always measured from the positive end, so that copies of one edge split by a seam of
  // normals or uvs give bit-identical points and the pieces stay sealed across the seam.
  if (side_[static_cast<std::size_t>(a)] < 0) std::swap(a, b);
  const auto pa = static_cast<std::size_t>(a), pb = static_cast<std::size_t>(b);
  // The ends lie beyond the tolerance on opposite sides, so the divisor is above zero. Distances 1
  // and -3 give t = 1 / 4, a quarter of the way from the positive end.
  const float t = Intersections::EdgeParameter(distance_[pa], distance_[pb]);
  const engine::Vec3 position = engine::Lerp(mesh.vertices[pa], mesh.vertices[pb], t);
  CutVertex cut{static_cast<std::int32_t>(positive_.vertices.size()),
                static_cast<std::int32_t>(negative_.vertices.size()), section_.AddPoint(position)};
  positive_.vertices.push_back(position);
  negative_.vertices.push_back(position);
  if (withNormals_) {
    // Blending shortens a normal: halfway between two unit normals at right angles the length is
    // about 0.71.
    const engine::Vec3 normal =
        engine::Normalized(engine::Lerp(mesh.normals[pa], mesh.normals[pb], t));
    positive_.normals.push_back(normal);
    negative_.normals.push_back(normal);
  }
  if (withUvs_) {
    const engine::Vec2 uv = engine::Lerp(mesh.uvs[pa], mesh.uvs[pb], t);
    positive_.uvs.push_back(uv);
    negative_.uvs.push_back(uv);
  }
  cutVertices_.push_back(cut);
  return cut;
}

std::int32_t MeshCutter::OnPlanePoint(const engine::Mesh& mesh, std::int32_t vertex) {
  return section_.AddPoint(Position(mesh, vertex));
}

void MeshCutter::AddTriangle(TempMesh& side, std::int32_t a, std::int32_t b, std::int32_t c) {
  side.triangles.push_back(a);
  side.triangles.push_back(b);
  side.triangles.push_back(c);
  // Summed as triangles arrive, so the total takes in the cut face as well.
  side.surfacearea += TriangleArea(side.vertices[static_cast<std::size_t>(a)],
                                   side.vertices[static_cast<std::size_t>(b)],
                                   side.vertices[static_cast<std::size_t>(c)]);
}

void MeshCutter::AddCutFaces() {
  section_.Close();
  // Open edges do not stop the cut: loops that did close are still filled.
  if (section_.OpenEdgeCount() > 0) {
    engine::Log::Warning("MeshCutter: the mesh is not closed; " +
                         std::to_string(section_.OpenEdgeCount()) +
                         " edges of the cut are left open");
  }
  const std::span<const std::int32_t> face = section_.FaceTriangles();
  if (face.empty()) return;
  const std::span<const engine::Vec2> flat = section_.PlanePoints();
  // The face's uvs map its bounding square to [0, 1]², keeping its proportions.
  engine::Vec2 low = flat[static_cast<std::size_t>(face[0])], high = low;
  for (const std::int32_t p : face) {
    const engine::Vec2 q = flat[static_cast<std::size_t>(p)];
    low = {std::min(low.x, q.x), std::min(low.y, q.y)};
    high = {std::max(high.x, q.x), std::max(high.y, q.y)};
  }
  const float span = std::max(high.x - low.x, high.y - low.y);
  // A face 4 wide and 2 high gives 1 / 4, so u covers 0 to 1 and v 0 to 0.5. The zero avoids a
  // division for a face without extent.
  const float toUv = span > 0 ? 1.0f / span : 0.0f;

  // These tables are separate from those of the source vertices, so rim points are duplicated and
  // the face gets its own normals and uvs. They cover all section points because the face's
  // triangles use section ids.
  facePositive_.assign(flat.size(), -1);
  faceNegative_.assign(flat.size(), -1);
  const std::span<const engine::Vec3> points = section_.Points();
  const auto faceVertex = [&](TempMesh& side, std::vector<std::int32_t>& index, std::int32_t p,
                              engine::Vec3 normal) {
    std::int32_t& slot = index[static_cast<std::size_t>(p)];
    if (slot >= 0) return slot;
    slot = static_cast<std::int32_t>(side.vertices.size());
    side.vertices.push_back(points[static_cast<std::size_t>(p)]);
    if (withNormals_) side.normals.push_back(normal);
    if (withUvs_) side.uvs.push_back((flat[static_cast<std::size_t>(p)] - low) * toUv);
    return slot;
  };
  // The face's triangles turn counter-clockwise seen from the normal: the negative piece's
  // face looks along it, the positive piece's against it.
  for (std::size_t t = 0; t + 2 < face.size(); t += 3) {
    // Arguments may be evaluated in any order, which can change how new vertices are numbered but
    // not which corner receives which index.
    AddTriangle(negative_, faceVertex(negative_, faceNegative_, face[t], plane_.normal),
                faceVertex(negative_, faceNegative_, face[t + 1], plane_.normal),
                faceVertex(negative_, faceNegative_, face[t + 2], plane_.normal));
    AddTriangle(positive_, faceVertex(positive_, facePositive_, face[t], -plane_.normal),
                faceVertex(positive_, facePositive_, face[t + 2], -plane_.normal),
                faceVertex(positive_, facePositive_, face[t + 1], -plane_.normal));
  }
}
