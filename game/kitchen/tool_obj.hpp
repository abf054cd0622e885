#pragma once
// The whisk: the child drags it around the bowl, where its box collider passes through the
// mixing zones. Its own image is a glow that pulses until the child first picks it up.
#include "engine/core/component.hpp"
#include "engine/physics2d/collider2d.hpp"
#include "engine/ui/pointer_events.hpp"

class ToolObj : public engine::Component,
                public engine::IBeginDragHandler,
                public engine::IDragHandler {
 public:
  engine::Ref<engine::BoxCollider2D> boxCollider;  // what enters the zones

  void Awake() override;
  void Start() override;
  void OnBeginDrag(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
};
