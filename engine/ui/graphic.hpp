#pragma once
// Things a canvas draws: pictures and texts. A graphic with `raycastTarget` takes touches.
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  [[nodiscard]] RectTransform* rectTransform() const;
  [[nodiscard]] Canvas* canvas() const;
  // Colour alpha times the alpha of every canvas group above.
  [[nodiscard]] float EffectiveAlpha() const;
};

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  std::shared_ptr<Sprite> sprite;
  Type type = Type::Simple;
  float fillAmount = 1;  // 0..1 for filled images (gauges), filled left to right
  bool preserveAspect = false;
  void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
  // Sizes the element to the picture's pixels.
  void SetNativeSize();
};

class Text : public Graphic {
 public:
  enum class Align { Left, Center, Right };
  std::string text;
  int fontSize = 40;
  Align alignment = Align::Center;
  bool bold = false;
  // Above 0: the text never leaves its box. It is drawn smaller, down to this size, until
  // its lines fit the box; lines that still do not fit are left out, the last one shown
  // ending in "…". 0: drawn at its size, spilling out of a box too small for it.
  int minFontSize = 0;
  Text() { raycastTarget = false; }
};

}  // namespace engine
