/*
 * Turns a drawn stroke into a cut through the sliceable objects. While enabled, the component
 * listens to the line renderer; a finished stroke arrives in OnLineDrawn, which goes on only while
 * the game has cuts left. SliceObjects carries the world plane into each object's own space and
 * SliceObject splits the mesh there, filing the pieces by side. Once the objects have been gone
 * through, the two sides are pushed apart and the game counts the cut.
 */
#include "game/slice/mouse_slice.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/mesh_collider.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "game/slice/game.hpp"
#include "game/slice/piece_copy.hpp"

using engine::GameObject;
using engine::Vec3;

void MouseSlice::Start() {
  if (!meshCutter) meshCutter = std::make_unique<MeshCutter>(256);
}

void MouseSlice::OnEnable() {
  ScreenLineRenderer* lines = lineRenderer.get();
  if (!lines) {
    engine::Log::Warning("MouseSlice: no line renderer is set; strokes cannot cut");
    return;
  }
  engine::Ref<MouseSlice> self = this;
  subscription_ = lines->Subscribe([self](Vec3 start, Vec3 end, Vec3 depth) {
    if (MouseSlice* live = self.get()) live->OnLineDrawn(start, end, depth);
  });
}

void MouseSlice::OnDisable() {
  // A subscription of 0 means none is held, as when OnEnable found no line renderer.
  if (ScreenLineRenderer* lines = lineRenderer.get(); lines && subscription_)
    lines->Unsubscribe(subscription_);
  subscription_ = 0;
}

void MouseSlice::OnLineDrawn(Vec3 start, Vec3 end, Vec3 depth) {
  Game* game = Game::instance().get();
  if (!game || !game->CheckCuts()) return;
  Vec3 dir = engine::Normalized(end - start);
  // A tap without movement has no direction; the x axis stands in so that the cross product still
  // gives a plane.
  if (dir == Vec3::Zero()) dir = {1, 0, 0};
  // The plane holds both the view depth and the stroke. With depth along +z, a stroke to the right
  // gives a normal along +y, so the part above it is the positive side.
  const Vec3 normal = engine::Cross(depth, dir);
  if (drawPlane) ShowPlane(start, dir);
  SliceObjects(start, normal);
  // Comes after the slicing: the fourth cut ends the pizza, and this stroke's copies must be in
  // the container by then. The result of SliceObjects is not read, so a stroke that splits nothing
  // also uses up a cut.
  game->SetCuts();
}

bool MouseSlice::SliceObjects(Vec3 point, Vec3 normal) {
  // SliceObjects is public and may be called before Start has made the cutter.
  if (!meshCutter) meshCutter = std::make_unique<MeshCutter>(256);
  slicePlane = CutPlane::Through(point, normal);
  std::vector<GameObject*> positives, negatives;
  bool anySplit = false;
  for (GameObject* object : engine::World::Require().FindAllWithTag(kSliceableTag)) {
    if (object->isDestroyRequested()) continue;
    const engine::Transform& t = object->transform();
    // Normals go through the transpose of the object-to-world matrix: rotate back, then
    // scale.
    const Vec3 localNormal =
        engine::Normalized(engine::Scale(t.rotation().Inverse() * normal, t.lossyScale()));
    const CutPlane local = CutPlane::Through(t.InverseTransformPoint(point), localNormal);
    // The call stands left of the ||, so later objects are still cut after one has split.
    anySplit = SliceObject(*object, local, positives, negatives) || anySplit;
  }
  // Nothing moves unless something split; otherwise whole objects are pushed along with the side
  // they lie on.
  if (!anySplit) return false;
  // The normal handed in is the cross product of the view's depth and the stroke's
  // direction, as long as the depth vector: normalised, `separation` is a distance, the same
  // whatever the camera's depth.
  const Vec3 push = engine::Normalized(normal) * separation;
  // Each side moves by the full push, so the default 0.06 opens a gap of 0.12.
  for (GameObject* object : positives)
    object->transform().SetPosition(object->transform().position() + push);
  for (GameObject* object : negatives)
    object->transform().SetPosition(object->transform().position() - push);
  return true;
}

bool MouseSlice::SliceObject(GameObject& object, const CutPlane& localPlane,
                             std::vector<GameObject*>& positives,
                             std::vector<GameObject*>& negatives) {
  auto* filter = object.GetComponent<engine::MeshFilter>();
  if (!filter) {
    engine::Log::Warning("MouseSlice: " + object.name() + " is sliceable but has no mesh");
    return false;
  }
  // An unsplit mesh lies on one side of the plane, so a single vertex tells which; a distance of 0
  // counts as positive.
  if (!meshCutter->SliceMesh(filter->mesh, localPlane)) {
    (localPlane.SignedDistance(meshCutter->GetFirstVertex()) >= 0 ? positives : negatives)
        .push_back(&object);
    return false;
  }
  const TempMesh& positive = meshCutter->PositiveMesh();
  const TempMesh& negative = meshCutter->NegativeMesh();
  // With equal areas the negative piece counts as the bigger one and stays with the original
  // object.
  const bool positiveBigger = positive.surfacearea > negative.surfacearea;
  const TempMesh& bigger = positiveBigger ? positive : negative;
  const TempMesh& smaller = positiveBigger ? negative : positive;

  Game* game = Game::instance().get();
  GameObject* container = game ? game->container.get() : nullptr;
  GameObject* copy = CopyPiece(object, container);
  bigger.AssignTo(filter->mesh);
  auto* copyFilter = copy->GetComponent<engine::MeshFilter>();
  smaller.AssignTo(copyFilter->mesh);
  // Runs after both meshes have their new shape, so that the colliders match the pieces and not
  // the uncut object.
  for (auto [owner, mesh] : {std::pair{&object, &filter->mesh}, std::pair{copy, &copyFilter->mesh}})
    if (auto* collider = owner->GetComponent<engine::MeshCollider>()) {
      collider->sharedMesh = *mesh;
      collider->convex = true;
    }
  (positiveBigger ? positives : negatives).push_back(&object);
  (positiveBigger ? negatives : positives).push_back(copy);
  return true;
}

void MouseSlice::ShowPlane(Vec3 point, Vec3 along) {
  GameObject* shown = plane.get();
  if (!shown) return;
  shown->SetActive(true);
  shown->transform().SetPosition(point);
  // A stroke along (1, 1) turns the plane object 45 degrees about z.
  const float degrees = std::atan2(along.y, along.x) * engine::kRad2Deg;
  shown->transform().SetRotation(engine::Quat::AngleAxis(degrees, {0, 0, 1}));
}
