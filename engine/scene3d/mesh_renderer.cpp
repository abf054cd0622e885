/*
 * Keeps the light in the run's state rather than in a component, so every MeshRenderer shares it.
 */
#include "engine/scene3d/mesh_renderer.hpp"

#include "engine/core/run_context.hpp"

namespace engine {
namespace {

struct SceneLight {
  Vec3 direction = MeshRenderer::kDefaultLightDirection;
  float ambient = MeshRenderer::kDefaultAmbient;
};

}  // namespace

Vec3 MeshRenderer::lightDirection() { return RunState<SceneLight>().direction; }
// Stored as given, without normalising; the default is not exactly unit length either.
void MeshRenderer::SetLightDirection(Vec3 direction) {
  RunState<SceneLight>().direction = direction;
}
float MeshRenderer::ambient() { return RunState<SceneLight>().ambient; }
void MeshRenderer::SetAmbient(float share) { RunState<SceneLight>().ambient = share; }

}  // namespace engine
