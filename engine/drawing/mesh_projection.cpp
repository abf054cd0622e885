/*
 * Projects meshes to the screen on the CPU and orders their triangles for a painter-style draw.
 * ProjectMeshes empties a triangle buffer kept for the run, reads the light once, and has
 * ProjectOne append the visible triangles of each renderer. Sorting waits until every renderer has
 * been projected, because triangles of different meshes can interleave in depth. The sorted
 * triangles are then cut into DrawMesh commands wherever the picture changes.
 */
#include "engine/drawing/mesh_projection.hpp"

#include <algorithm>

#include "engine/core/run_context.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene3d/mesh_renderer.hpp"

namespace engine {
namespace {

struct ProjectedTriangle {
  float depth = 0;  // of the centre, along the view direction
  // Null without a material or without a picture on it; the triangle then shows its vertex colours
  // alone.
  const Sprite* texture = nullptr;
  MeshVertex corners[3];
};

// The run's light, read once per frame's projection.
struct Light {
  // Points the way the light travels, so Lit brightens normals that are turned against it.
  Vec3 direction;
  float ambient;
};

// Kept between frames: the triangles of a scene cost no allocation once it is drawn.
struct ProjectionScratch {
  std::vector<ProjectedTriangle> triangles;
};

Color Lit(const Light& light, Color base, Vec3 normal) {
  const float facing = std::max(0.0f, -Dot(Normalized(normal), light.direction));
  const float ambient = Clamp01(light.ambient);
  const float share = ambient + (1 - ambient) * facing;
  return {base.r * share, base.g * share, base.b * share, base.a};
}

void ProjectOne(const MeshRenderer& renderer, const Mesh& mesh, const Camera& camera,
                const Light& light, std::vector<ProjectedTriangle>& out) {
  const Transform& transform = renderer.transform();
  const Quat rotation = transform.rotation();
  const Vec3 eye = camera.transform().position();
  const Vec3 forward = camera.forward();
  const Color base = renderer.material ? renderer.material->color : Color::White();
  const Sprite* texture = renderer.material ? renderer.material->texture.get() : nullptr;
  const bool hasNormals = mesh.normals.size() == mesh.vertices.size();
  const bool hasUvs = mesh.uvs.size() == mesh.vertices.size();
  const auto count = static_cast<std::int32_t>(mesh.vertices.size());
  // Leftover indices that make no whole triangle are ignored: with 7 indices, t runs over 0 and 3
  // only.
  for (std::size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    const std::int32_t index[3] = {mesh.triangles[t], mesh.triangles[t + 1], mesh.triangles[t + 2]};
    // One bad index drops just its triangle, before any vertex is read through it.
    if (std::any_of(std::begin(index), std::end(index),
                    [count](std::int32_t i) { return i < 0 || i >= count; }))
      continue;
    Vec3 world[3];
    for (int k = 0; k < 3; ++k)
      world[k] = transform.TransformPoint(mesh.vertices[static_cast<std::size_t>(index[k])]);
    const Vec3 face = Cross(world[1] - world[0], world[2] - world[0]);
    // Orthographic view rays are parallel, so one direction serves every triangle; in perspective
    // it depends on where the triangle stands.
    const Vec3 toEye = camera.orthographic ? -forward : eye - world[0];
    if (renderer.cullBackFaces && Dot(face, toEye) <= 0) continue;
    ProjectedTriangle triangle;
    triangle.texture = texture;
    bool visible = true;
    for (int k = 0; k < 3 && visible; ++k) {
      const Vec3 screen = camera.WorldToScreenPoint(world[k]);
      const float depth = Dot(world[k] - eye, forward);
      // Nothing is clipped here: a single corner nearer than the near plane drops the whole
      // triangle.
      if (!camera.orthographic && depth < camera.nearClipPlane) visible = false;
      const auto i = static_cast<std::size_t>(index[k]);
      const Vec3 normal = hasNormals ? rotation * mesh.normals[i] : face;
      // Mesh uvs count v up from the picture's bottom; the draw list counts from its top.
      const Vec2 uv = hasUvs ? Vec2{mesh.uvs[i].x, 1 - mesh.uvs[i].y} : Vec2{0.5f, 0.5f};
      triangle.corners[k] = {screen.xy(), uv, Lit(light, base, normal)};
      // Adds up to the mean of the three corners: depths 3, 6 and 9 give 1 + 2 + 3 = 6.
      triangle.depth += depth / 3;
    }
    if (visible) out.push_back(triangle);
  }
}

}  // namespace

void ProjectMeshes(const std::vector<const MeshRenderer*>& renderers, const Camera& camera,
                   DrawList& out) {
  std::vector<ProjectedTriangle>& triangles = RunState<ProjectionScratch>().triangles;
  triangles.clear();
  const Light light{MeshRenderer::lightDirection(), MeshRenderer::ambient()};
  for (const MeshRenderer* renderer : renderers) {
    const auto* filter = renderer->gameObject().GetComponent<MeshFilter>();
    if (!filter || filter->mesh.triangles.empty()) continue;
    if (renderer->material && renderer->material->color.a <= 0) continue;
    ProjectOne(*renderer, filter->mesh, camera, light, triangles);
  }
  // Stable, so triangles of equal depth keep the order of renderers and indices instead of trading
  // places.
  std::stable_sort(
      triangles.begin(), triangles.end(),
      [](const ProjectedTriangle& a, const ProjectedTriangle& b) { return a.depth > b.depth; });
  DrawMesh* run = nullptr;
  for (const ProjectedTriangle& triangle : triangles) {
    // Only neighbours in depth order are merged: pictures A, A, B, A make three commands, as
    // joining the last A to the first would break far-to-near order. `run` is taken anew after
    // each append, since growth may move the commands.
    if (!run || run->texture != triangle.texture) {
      out.commands.emplace_back(DrawMesh{triangle.texture, {}});
      run = &std::get<DrawMesh>(out.commands.back());
    }
    run->vertices.insert(run->vertices.end(), std::begin(triangle.corners),
                         std::end(triangle.corners));
  }
}

}  // namespace engine
