#pragma once
// Underlines a text with a row of underscores as wide as the text, drawn by its child text
// "underline" (a link in the settings popup reads as a link). Rebuilt when the text changes
// through CreateUnderLine. A name too long for its box is set smaller to stay on one line.
#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"

class CustomTextUnderline : public engine::Component {
 public:
  static constexpr const char* kChildName = "underline";
  // A text too wide for its box shrinks to one line, down to this size at most.
  static constexpr int kSmallestFontSize = 18;

  engine::Ref<engine::Text> linkText;

  void Awake() override;
  void Start() override;
  void CreateUnderLine(engine::Text* underline);
};

// Underscores for a text `textWidth` wide when one is `underscoreWidth` wide: the ratio
// rounded half to even, and at least one.
[[nodiscard]] int UnderscoreCount(float textWidth, float underscoreWidth);
