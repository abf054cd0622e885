#pragma once
// What a tool checks a screen's layout against: every shown element's place on the screen,
// whether a touch reaches it now, and whether it or its text is cut off.
#include "engine/automation/session.hpp"
#include "engine/core/math.hpp"
#include "engine/core/world.hpp"

namespace engine {
class Text;
}

namespace engine::automation {

// The block a text fills when drawn in a box `boxWidth` wide: lines wrapped at spaces as the
// renderer wraps them, widths from `TextMetrics`. A first line takes one font size of
// height, each further line a line pitch of 1.2 font sizes (what the usual faces skip).
struct TextBlock {
  float width = 0;
  float height = 0;
  // A word wider than the box, which the renderer breaks between its characters.
  bool wordCut = false;
};
[[nodiscard]] TextBlock MeasureTextBlock(const Text& text, float boxWidth);
// The same at another font size: a text held to its box is drawn smaller to fit it.
[[nodiscard]] TextBlock MeasureTextBlock(const Text& text, float boxWidth, int fontSize);

// The fields of a "layout" answer: `screen`, `safeArea` (top-left origin) and `objects`,
// each shown element with a rectangle or picture in scene order:
// {"name","path","screenRect","interactable","clipped"} and "text" for texts.
[[nodiscard]] Json LayoutOf(const World& world);

}  // namespace engine::automation
