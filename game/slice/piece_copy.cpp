/*
 * Rebuilds a piece component by component so that a cut can hand its other half to a matching
 * object. Optional components are added only where the piece has them, and their fields are copied
 * one at a time, so a further field that should survive a cut has to be copied here as well.
 */
#include "game/slice/piece_copy.hpp"

#include "engine/core/world.hpp"
#include "engine/scene3d/mesh_collider.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/scene3d/rigidbody.hpp"
#include "game/slice/is_pizza.hpp"

engine::GameObject* CopyPiece(const engine::GameObject& piece, engine::GameObject* parent) {
  engine::World::BuildScope scope(engine::World::Require());
  engine::GameObject* copy = engine::GameObject::Create(piece.name());
  copy->SetTag(piece.tag());
  copy->transform().SetPosition(piece.transform().position());
  copy->transform().SetRotation(piece.transform().rotation());
  // World scale can serve as local scale only while the copy has no parent, so this comes before
  // SetParent, whose true keeps the world placement.
  copy->transform().SetLocalScale(piece.transform().lossyScale());
  if (parent) copy->SetParent(parent, true);
  copy->AddComponent<engine::MeshFilter>();
  if (const auto* renderer = piece.GetComponent<engine::MeshRenderer>()) {
    auto* own = copy->AddComponent<engine::MeshRenderer>();
    own->material = renderer->material;
    own->cullBackFaces = renderer->cullBackFaces;
  }
  if (const auto* collider = piece.GetComponent<engine::MeshCollider>())
    copy->AddComponent<engine::MeshCollider>()->convex = collider->convex;
  if (const auto* body = piece.GetComponent<engine::Rigidbody>()) {
    auto* own = copy->AddComponent<engine::Rigidbody>();
    own->useGravity = body->useGravity;
    // With the same velocity both halves go on moving together after the cut.
    own->velocity = body->velocity;
  }
  if (piece.GetComponent<IsPizza>()) copy->AddComponent<IsPizza>();
  return copy;
}
