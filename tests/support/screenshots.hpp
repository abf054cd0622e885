#pragma once
// Screenshots of the current frame for scenario tests: kept in the build folder's
// "screenshots" (or $MARULO_SCREENSHOTS_DIR, which runs of one program at once set apart) to
// be looked at, and read back for checks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/ui/screen_rect.hpp"
#include "tests/engine/backend/sdl/picture_probe.hpp"
#include "tests/support/env/test_paths.hpp"

namespace testing_support {

// Where screenshots go: $MARULO_SCREENSHOTS_DIR, else <build>/screenshots.
inline std::filesystem::path ScreenshotsFolder() {
  const char* chosen = std::getenv("MARULO_SCREENSHOTS_DIR");
  if (chosen != nullptr && *chosen != '\0') return chosen;
  return testing_support::BinaryDir() / "screenshots";
}

// The frame as it is now, written to <screenshots folder>/<name>.png and read back.
inline Picture Shoot(const std::string& name) {
  const auto folder = ScreenshotsFolder();
  std::filesystem::create_directories(folder);
  const auto file = folder / (name + ".png");
  engine::FrameRenderer* renderer = engine::FrameRenderer::Current();
  EXPECT_NE(renderer, nullptr);
  const engine::Done shot =
      renderer ? renderer->Screenshot(file) : engine::Done::Failed("no renderer");
  EXPECT_TRUE(shot) << shot.error;
  auto picture = Picture::Load(file);
  EXPECT_TRUE(picture) << "cannot read back " << file;
  return picture ? *picture : Picture{};
}

// Hiding the object changes the picture inside its screen rectangle, and only there.
inline void ExpectDrawnInItsPlace(const Picture& shown, engine::GameObject* object,
                                  const std::string& name, const std::string& shotName) {
  ASSERT_NE(object, nullptr) << name;
  const auto rect = engine::ScreenRectOf(*object);
  ASSERT_TRUE(rect);
  object->SetActive(false);
  const Picture hidden = Shoot(shotName + "-without-" + name);
  object->SetActive(true);
  std::size_t inside = 0, outside = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
      if (shown.At(fx, fy).Near(hidden.At(fx, fy), 8)) continue;
      // rect is top-left based; Picture::At counts y up from the bottom.
      const float top = static_cast<float>(shown.height()) - fy;
      const bool within = fx >= rect->x - 2 && fx <= rect->x + rect->width + 2 &&
                          top >= rect->y - 2 && top <= rect->y + rect->height + 2;
      ++(within ? inside : outside);
    }
  }
  EXPECT_GT(inside, static_cast<std::size_t>(rect->width * rect->height / 4))
      << name << " barely shows";
  EXPECT_EQ(outside, 0u) << name << " is drawn outside its rectangle";
}

}  // namespace testing_support
