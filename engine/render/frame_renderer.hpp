#pragma once
// Whatever turns the world into pixels: the desktop window, or an off-screen surface in a
// headless run. Tools such as the automation interface photograph the current frame
// through it without knowing which one is there.
#include <filesystem>

#include "engine/core/outcome.hpp"

namespace engine {

class FrameRenderer {
 public:
  // The renderer made last and still alive, or nullptr in a build without drawing.
  [[nodiscard]] static FrameRenderer* Current();

  virtual ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  // Draws the world as it is now and writes it as a PNG at the screen size; when it fails,
  // the answer says why and nothing is left at `path`.
  virtual Done Screenshot(const std::filesystem::path& path) = 0;

 protected:
  FrameRenderer();
};

}  // namespace engine
