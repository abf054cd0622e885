#pragma once
// Cuts with the line the player drew: the plane through the camera and the stroke splits
// every object tagged "Sliceable"; each split object keeps the bigger piece and a copy of
// it takes the smaller, and the two sides are pushed `separation` apart. A copy joins the
// running level's `container`, where the object it came from is, so that every piece is
// scored and cleared with the pizza.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.hpp"
#include "game/slice/cut/mesh_cutter.hpp"
#include "game/slice/screen_line_renderer.hpp"

class MouseSlice : public engine::Component {
 public:
  static constexpr const char* kSliceableTag = "Sliceable";

  float separation = 0.06f;
  bool drawPlane = false;
  engine::Ref<engine::GameObject> plane;  // shown along the cut when drawPlane is set
  engine::Ref<ScreenLineRenderer> lineRenderer;
  CutPlane slicePlane;
  std::unique_ptr<MeshCutter> meshCutter;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnLineDrawn(engine::Vec3 start, engine::Vec3 end, engine::Vec3 depth);
  // Cuts every sliceable object by the world plane; true when any was split.
  bool SliceObjects(engine::Vec3 point, engine::Vec3 normal);

 private:
  // Splits one object; answers whether it was split, and files it (and its copy) by side.
  bool SliceObject(engine::GameObject& object, const CutPlane& localPlane,
                   std::vector<engine::GameObject*>& positives,
                   std::vector<engine::GameObject*>& negatives);
  void ShowPlane(engine::Vec3 point, engine::Vec3 along);

  std::uint64_t subscription_ = 0;
  engine::Mesh scratch_;
};
