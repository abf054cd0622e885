#pragma once
// A backdrop or decorative layer that covers its parent's whole rectangle (on a canvas's
// direct child: the whole screen) with its picture's own proportions, centred: cropped
// where the screen is of another shape, never stretched. A layer that must show all of
// its picture (a video) is letterboxed instead: whole inside the parent, bars where the
// shapes differ. The canvas fits it again whenever the screen changes, and the layer
// itself when its picture's size changes (a video's first frame).
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

class CoverLayer : public Component {
 public:
  enum class Fill { Cover, Letterbox };
  Fill fill = Fill::Cover;
  // The picture's proportions; when empty, those of its Image's sprite or its RawImage's
  // pixels, else it fills its parent.
  Vec2 proportions{};

  void Fit();
  void Update() override;

 private:
  [[nodiscard]] Vec2 PictureSize() const;
  Vec2 fitted_{};
};

}  // namespace engine
