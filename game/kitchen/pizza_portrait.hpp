#pragma once
// The child's own pizza as a picture: drawn from the pizza object itself (its dough and
// crust, the sauce exactly as painted, every topping where it lies, the cuts), upright and
// square, whatever the pizza's own place, turn or fade on the screen. A RawImage shows it
// (in the oven's window, at the ending), and the album keeps the same pixels. At the
// ending Maru takes bites out of the picture shown; the pizza itself stays whole.
#include <cstdint>

#include "engine/core/component.hpp"
#include "engine/resources/rgba_picture.hpp"
#include "engine/ui/raw_image.hpp"

// The pizza's pictures composed into a `side` x `side` picture of its rectangle. Inactive
// pieces (toppings taken back) and portraits laid on the pizza are left out; a picture
// that cannot be read is left out with one warning.
[[nodiscard]] engine::RgbaPicture ComposePizzaPicture(const engine::GameObject& pizza, int side);

class PizzaPortrait : public engine::Component, public engine::PixelSource {
 public:
  static constexpr int kSide = 512;
  // Set by the scene: the picture's side in pixels, about the size it is shown at.
  int side = kSide;

  // Draws the pizza as it is now, `side` pixels square; it stays so until the next Refresh.
  void Refresh(const engine::GameObject& pizza);
  // One more bite out of the picture; false when there was nothing left to eat there.
  bool Bite();
  [[nodiscard]] int bites() const { return bites_; }
  [[nodiscard]] const engine::RgbaPicture& picture() const { return picture_; }

  [[nodiscard]] const std::uint8_t* PixelData() const override { return picture_.pixels.data(); }
  [[nodiscard]] int PixelWidth() const override { return picture_.width; }
  [[nodiscard]] int PixelHeight() const override { return picture_.height; }
  [[nodiscard]] std::uint64_t PixelVersion() const override { return version_; }

 private:
  engine::RgbaPicture picture_{1, 1};
  std::uint64_t version_ = 1;
  int bites_ = 0;
};
