// The slicing puzzle's mesh cutter against CGAL's plane clip, on flat pizzas of 1k, 5k and
// 20k triangles: one iteration is a level's four strokes across the middle, each cutting
// every piece it crosses, until the pizza lies in eight pieces. Ours carries normals
// and uvs along and reuses its buffers and the pieces' meshes; CGAL clips a welded copy of
// the same pizza, once per side, closing each piece. Before timing, both must give the same
// eight areas.
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Polygon_mesh_processing/clip.h>
#include <CGAL/Polygon_mesh_processing/measure.h>
#include <CGAL/Surface_mesh.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "bench/allocation_counter.hpp"
#include "game/slice/cut/mesh_cutter.hpp"
#include "game/slice/cut/pizza_slab_mesh.hpp"

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
using CgalMesh = CGAL::Surface_mesh<Kernel::Point_3>;
namespace PMP = CGAL::Polygon_mesh_processing;

constexpr int kStrokes = 4;
constexpr double kHair = 1e-5;  // of a pizza 2 across

// Strokes a little off the centre, as a child draws them: CGAL's clip with inexact
// constructions does not come back from planes through the pizza's vertices (ours cuts
// those too; its tests do).
CutPlane Stroke(int stroke) {
  const float angle = static_cast<float>(stroke) * 45.0f * engine::kDeg2Rad;
  return CutPlane::Through({0.0123f, -0.0071f, 0}, {std::cos(angle), std::sin(angle), 0});
}

// The pizza with its seams welded, as CGAL needs a closed surface to close what it clips.
CgalMesh Welded(const engine::Mesh& mesh) {
  CgalMesh out;
  std::map<std::tuple<float, float, float>, CgalMesh::Vertex_index> welded;
  std::vector<CgalMesh::Vertex_index> id(mesh.vertices.size());
  for (std::size_t v = 0; v < mesh.vertices.size(); ++v) {
    const engine::Vec3 p = mesh.vertices[v];
    const auto key = std::make_tuple(p.x + 0.0f, p.y + 0.0f, p.z + 0.0f);
    auto found = welded.find(key);
    if (found == welded.end()) found = welded.emplace(key, out.add_vertex({p.x, p.y, p.z})).first;
    id[v] = found->second;
  }
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    out.add_face(id[static_cast<std::size_t>(mesh.triangles[t])],
                 id[static_cast<std::size_t>(mesh.triangles[t + 1])],
                 id[static_cast<std::size_t>(mesh.triangles[t + 2])]);
  }
  return out;
}

// Our four strokes: each cuts every piece it crosses; the pieces' meshes are kept from one
// level to the next, as a scene keeps its pieces' meshes.
struct OurLevel {
  MeshCutter cutter{256};
  std::vector<engine::Mesh> pieces = std::vector<engine::Mesh>(16);
  std::vector<engine::Mesh> next = std::vector<engine::Mesh>(16);
  std::size_t count = 0;
  std::size_t cuts = 0;

  void Play(const engine::Mesh& pizza) {
    pieces[0].vertices.assign(pizza.vertices.begin(), pizza.vertices.end());
    pieces[0].normals.assign(pizza.normals.begin(), pizza.normals.end());
    pieces[0].uvs.assign(pizza.uvs.begin(), pizza.uvs.end());
    pieces[0].triangles.assign(pizza.triangles.begin(), pizza.triangles.end());
    count = 1;
    cuts = 0;
    for (int stroke = 0; stroke < kStrokes; ++stroke) {
      std::size_t made = 0;
      for (std::size_t p = 0; p < count; ++p) {
        if (cutter.SliceMesh(pieces[p], Stroke(stroke))) {
          cutter.PositiveMesh().AssignTo(next[made++]);
          cutter.NegativeMesh().AssignTo(next[made++]);
          ++cuts;
        } else {
          std::swap(next[made++], pieces[p]);
        }
      }
      std::swap(pieces, next);
      count = made;
    }
  }
  [[nodiscard]] std::vector<double> Areas() const {
    std::vector<double> areas;
    for (std::size_t p = 0; p < count; ++p) areas.push_back(engine::SurfaceArea(pieces[p]));
    std::sort(areas.begin(), areas.end());
    return areas;
  }
};

struct CgalLevel {
  std::vector<CgalMesh> pieces;
  std::size_t cuts = 0;

  void Play(const CgalMesh& pizza) {
    pieces.assign(1, pizza);
    cuts = 0;
    for (int stroke = 0; stroke < kStrokes; ++stroke) {
      const CutPlane cut = Stroke(stroke);
      // CGAL keeps the side a plane's normal points away from.
      const Kernel::Plane_3 keepNegative(cut.normal.x, cut.normal.y, cut.normal.z, cut.distance);
      std::vector<CgalMesh> next;
      for (CgalMesh& piece : pieces) {
        // A piece whose corners all lie within a hair of the plane (where earlier strokes
        // crossed) is not cut, as our cutter decides too.
        bool above = false, below = false;
        for (const auto v : piece.vertices()) {
          const Kernel::Point_3& p = piece.point(v);
          const double d =
              cut.normal.x * p.x() + cut.normal.y * p.y() + cut.normal.z * p.z() + cut.distance;
          above |= d > kHair;
          below |= d < -kHair;
        }
        if (!above || !below) {
          next.push_back(std::move(piece));
          continue;
        }
        CgalMesh positive = piece;
        PMP::clip(positive, keepNegative.opposite(), CGAL::parameters::clip_volume(true));
        PMP::clip(piece, keepNegative, CGAL::parameters::clip_volume(true));
        positive.collect_garbage();
        piece.collect_garbage();
        next.push_back(std::move(positive));
        next.push_back(std::move(piece));
        ++cuts;
      }
      pieces = std::move(next);
    }
  }
  [[nodiscard]] std::vector<double> Areas() const {
    std::vector<double> areas;
    for (const CgalMesh& piece : pieces) areas.push_back(PMP::area(piece));
    std::sort(areas.begin(), areas.end());
    return areas;
  }
};

const engine::Mesh& Pizza(std::int64_t triangles) {
  static std::map<std::int64_t, engine::Mesh> pizzas;
  auto found = pizzas.find(triangles);
  if (found == pizzas.end()) {
    found =
        pizzas
            .emplace(triangles, BuildPizzaSlab(PizzaSlabNear(static_cast<std::size_t>(triangles))))
            .first;
  }
  return found->second;
}

// Empty when both cutters leave the same pieces; otherwise what differs.
std::string Disagreement(std::int64_t triangles) {
  OurLevel ours;
  ours.Play(Pizza(triangles));
  CgalLevel theirs;
  theirs.Play(Welded(Pizza(triangles)));
  const std::vector<double> a = ours.Areas(), b = theirs.Areas();
  if (a.size() != b.size()) {
    return "pieces: ours " + std::to_string(a.size()) + ", CGAL " + std::to_string(b.size());
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::abs(a[i] - b[i]) > 1e-4 * b[i]) {
      return "piece area: ours " + std::to_string(a[i]) + ", CGAL " + std::to_string(b[i]);
    }
  }
  return {};
}

void BM_OurCut(benchmark::State& state) {
  const engine::Mesh& pizza = Pizza(state.range(0));
  if (const std::string why = Disagreement(state.range(0)); !why.empty()) {
    state.SkipWithError(why.c_str());
    return;
  }
  OurLevel level;
  // Warm: the cutter's buffers and every piece's mesh (pieces trade places from stroke to
  // stroke) reach their size.
  for (int warm = 0; warm < 8; ++warm) level.Play(pizza);
  const std::size_t before = bench::AllocationCount();
  std::size_t cuts = 0;
  for (auto _ : state) {
    level.Play(pizza);
    cuts += level.cuts;
    benchmark::DoNotOptimize(level.pieces[0].vertices.data());
  }
  const std::size_t allocations = bench::AllocationCount() - before;
  state.counters["triangles"] = static_cast<double>(pizza.TriangleCount());
  state.counters["cuts_per_level"] = static_cast<double>(level.cuts);
  state.counters["allocs_per_cut"] = static_cast<double>(allocations) / static_cast<double>(cuts);
  state.counters["cuts"] =
      benchmark::Counter(static_cast<double>(cuts), benchmark::Counter::kIsRate);
}

void BM_CgalClip(benchmark::State& state) {
  const CgalMesh pizza = Welded(Pizza(state.range(0)));
  CgalLevel level;
  std::size_t cuts = 0;
  for (auto _ : state) {
    level.Play(pizza);
    cuts += level.cuts;
    benchmark::DoNotOptimize(level.pieces.data());
  }
  state.counters["triangles"] = static_cast<double>(Pizza(state.range(0)).TriangleCount());
  state.counters["cuts_per_level"] = static_cast<double>(level.cuts);
  state.counters["cuts"] =
      benchmark::Counter(static_cast<double>(cuts), benchmark::Counter::kIsRate);
}

BENCHMARK(BM_OurCut)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CgalClip)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
