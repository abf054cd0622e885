#pragma once
// How wide a text would be drawn, for layout that follows its text (an underline made of
// underscores). A backend with fonts installs the exact measure; without one an estimate
// from the characters stands in, so headless layout is the same on every machine.
#include <functional>
#include <string_view>

namespace engine {

class Text;

class TextMetrics {
 public:
  // Width in the text's own units (pixels at its font size) of one line of `utf8`.
  using Measurer = std::function<float(std::string_view utf8, int fontSize, bool bold)>;

  static void SetMeasurer(Measurer measurer);  // empty: the estimate
  [[nodiscard]] static float PreferredWidth(std::string_view utf8, int fontSize, bool bold);
  [[nodiscard]] static float PreferredWidth(const Text& text);
  // A little over half the font size for most letters (bold Latin runs about that wide),
  // the full size for wide (CJK) ones.
  [[nodiscard]] static float EstimatedWidth(std::string_view utf8, int fontSize);
};

}  // namespace engine
