#pragma once
// Reads the pixels of a drawn frame or a PNG written by the game, for tests that look at
// what was drawn.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <vector>

namespace testing_support {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
  // Each channel within `tolerance` of the other colour's.
  [[nodiscard]] bool Near(Rgb o, int tolerance = 3) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance &&
           std::abs(b - o.b) <= tolerance;
  }
};

inline std::ostream& operator<<(std::ostream& out, Rgb c) {
  return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

class Picture {
 public:
  // A copy of the surface's pixels, whatever its format.
  static std::optional<Picture> Of(const SDL_Surface* surface) {
    if (!surface) return std::nullopt;
    SDL_Surface* argb =
        SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return std::nullopt;
    Picture p;
    p.width_ = argb->w;
    p.height_ = argb->h;
    p.pixels_.resize(static_cast<std::size_t>(p.width_) * static_cast<std::size_t>(p.height_));
    for (int y = 0; y < p.height_; ++y) {
      const auto* row = reinterpret_cast<const std::uint32_t*>(
          static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
      std::copy(row, row + p.width_, p.pixels_.begin() + y * p.width_);
    }
    SDL_FreeSurface(argb);
    return p;
  }
  static std::optional<Picture> Load(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.string().c_str());
    std::optional<Picture> p = Of(surface);
    if (surface) SDL_FreeSurface(surface);
    return p;
  }

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  // The pixel at a point in the engine's screen coordinates (origin bottom-left).
  [[nodiscard]] Rgb At(float x, float yUp) const {
    const int col = std::clamp(static_cast<int>(x), 0, width_ - 1);
    const int row = std::clamp(height_ - 1 - static_cast<int>(yUp), 0, height_ - 1);
    const std::uint32_t v = pixels_[static_cast<std::size_t>(row * width_ + col)];
    return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF),
            static_cast<int>(v & 0xFF)};
  }
  [[nodiscard]] std::size_t DistinctColours() const {
    std::set<std::uint32_t> colours;
    for (std::uint32_t v : pixels_) colours.insert(v & 0xFFFFFFu);
    return colours.size();
  }
  // Pixels whose colour differs from the other picture's by more than `tolerance`.
  [[nodiscard]] std::size_t Differences(const Picture& other, int tolerance = 8) const {
    std::size_t n = 0;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (!At(static_cast<float>(x), static_cast<float>(y))
                 .Near(other.At(static_cast<float>(x), static_cast<float>(y)), tolerance))
          ++n;
    return n;
  }

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

inline Rgb ToRgb(float r, float g, float b) {
  return {static_cast<int>(r * 255 + 0.5f), static_cast<int>(g * 255 + 0.5f),
          static_cast<int>(b * 255 + 0.5f)};
}

}  // namespace testing_support
