#pragma once
// One button of a simple popup: its label and colours, where it goes, and what a press does.
#include <functional>
#include <string>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {
class GameObject;
}

namespace SimplePopup {

struct SimplePopupButton {
  std::string text;
  engine::Color textColor = engine::Color{0, 0, 0, 1};
  engine::Color backgroundColor = engine::Color::White();
  engine::Ref<engine::GameObject> buttonObject;     // absent until the popup is shown
  engine::Ref<engine::GameObject> parentTransform;  // the panel
  std::string buttonTemplate;                       // the prefab path
  std::function<void()> onClickEvent;
};

}  // namespace SimplePopup
