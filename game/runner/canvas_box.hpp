#pragma once
// The box-choice popup of the second chance: its title picture in the content language and
// its close button, which gives up the second chance.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"

class CanvasBox : public engine::Component {
 public:
  static constexpr const char* kTitlePath = "images/box/img_box_title";
  engine::Ref<engine::Image> titleImg;

  void Start() override;
  void CloseBtn();
};
