#include "game/kitchen/tool_obj.hpp"

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/tutorial_hints.hpp"

void ToolObj::Awake() {
  boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
  if (!boxCollider) engine::Log::Error("ToolObj: the whisk has no box collider");
}

void ToolObj::Start() {
  MixManager* mix = MixManager::Instance().get();
  if (mix && mix->tutoObjRotate && mix->tutoObjRotate->activeSelf()) mix->DoTutoRotateObjAnim();
}

void ToolObj::OnBeginDrag(const engine::PointerEventData& /*e*/) {
  // The glow has done its job once the child holds the whisk. Switched off first, so it
  // cannot pulse again in the frames before its destruction.
  if (GlowObj* glow = gameObject().GetComponent<GlowObj>()) {
    glow->SetEnabled(false);
    engine::World::Require().Destroy(glow);
  }
  if (auto* image = gameObject().GetComponent<engine::Image>()) image->color = {1, 1, 1, 0};
}

void ToolObj::OnDrag(const engine::PointerEventData& e) {
  // The bowl lives on a screen-space canvas, where world coordinates are screen pixels.
  transform().SetPosition({e.position.x, e.position.y, 0});
}
