#include "game/kitchen/pizza_bite.hpp"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int kBitesARing = 9;
constexpr float kRadiusOfSide = 0.17f;
constexpr float kRingStep = 0.19f;   // of the side, from one ring to the next one in
constexpr float kFirstAngle = 0.8f;  // radians: the first bite is at the top right
constexpr int kTeeth = 5;
constexpr float kToothOfRadius = 0.26f;
constexpr float kTeethSpread = 1.1f;  // radians either side of the way to the middle

}  // namespace

float BiteRadius(int side) { return kRadiusOfSide * static_cast<float>(side); }

engine::Vec2 BiteCentre(int index, int side) {
  const int ring = std::max(0, index) / kBitesARing;
  const int around = std::max(0, index) % kBitesARing;
  const float half = 0.5f * static_cast<float>(side);
  const float reach =
      std::max(0.0f, 0.47f - kRingStep * static_cast<float>(ring)) * static_cast<float>(side);
  // Each ring starts half a bite further round, so its bites fall between the last ring's.
  const float angle =
      kFirstAngle - 2 * engine::kPi / kBitesARing *
                        (static_cast<float>(around) + 0.5f * static_cast<float>(ring));
  return {half + reach * std::cos(angle), half - reach * std::sin(angle)};
}

std::size_t TakeBite(engine::RgbaPicture& picture, int index) {
  if (picture.empty()) return 0;
  const int side = std::min(picture.width, picture.height);
  const engine::Vec2 c = BiteCentre(index, side);
  const float r = BiteRadius(side);
  // The teeth bite a little further in, on the side of the bite towards the middle.
  const float half = 0.5f * static_cast<float>(side);
  const float inward = std::atan2(half - c.y, half - c.x);
  const float tooth = kToothOfRadius * r;
  std::array<engine::Vec2, kTeeth> teeth{};
  for (int k = 0; k < kTeeth; ++k) {
    const float a = inward + kTeethSpread * (2 * static_cast<float>(k) / (kTeeth - 1) - 1);
    teeth[static_cast<std::size_t>(k)] = {c.x + r * std::cos(a), c.y + r * std::sin(a)};
  }
  const float reach = r + tooth;
  const int x0 = std::max(0, static_cast<int>(std::floor(c.x - reach)));
  const int x1 = std::min(picture.width, static_cast<int>(std::ceil(c.x + reach)));
  const int y0 = std::max(0, static_cast<int>(std::floor(c.y - reach)));
  const int y1 = std::min(picture.height, static_cast<int>(std::ceil(c.y + reach)));
  std::size_t eaten = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      auto within = [&](engine::Vec2 at, float radius) {
        return (px - at.x) * (px - at.x) + (py - at.y) * (py - at.y) <= radius * radius;
      };
      bool inside = within(c, r);
      for (const engine::Vec2& t : teeth) inside = inside || within(t, tooth);
      if (!inside) continue;
      std::uint8_t* p = picture.at(x, y);
      if (p[3] > 0) ++eaten;
      p[0] = p[1] = p[2] = p[3] = 0;
    }
  }
  return eaten;
}
