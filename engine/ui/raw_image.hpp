#pragma once
// A picture whose pixels are made while the game runs (a paint canvas, a video frame):
// the canvas draws whatever its pixel source holds now, stretched over the rectangle.
#include <cstdint>

#include "engine/ui/graphic.hpp"

namespace engine {

// Pixels kept on the CPU, RGBA8, rows from the top. The version moves on whenever the
// pixels change, so a renderer uploads them only then.
class PixelSource {
 public:
  virtual ~PixelSource() = default;
  [[nodiscard]] virtual const std::uint8_t* PixelData() const = 0;
  [[nodiscard]] virtual int PixelWidth() const = 0;
  [[nodiscard]] virtual int PixelHeight() const = 0;
  [[nodiscard]] virtual std::uint64_t PixelVersion() const = 0;
};

class RawImage : public Graphic {
 public:
  RawImage() { raycastTarget = false; }
  // The component that holds the pixels (it implements PixelSource); a handle, since
  // the source may go before the picture does.
  Ref<Component> source;
  [[nodiscard]] const PixelSource* pixels() const {
    return dynamic_cast<const PixelSource*>(source.get());
  }
};

}  // namespace engine
