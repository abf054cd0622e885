#pragma once
// PNG files to and from plain pixels, for pictures a game makes while it runs and the
// stored pictures it draws them from.
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/outcome.hpp"
#include "engine/resources/rgba_picture.hpp"

namespace engine {

// Reads a PNG of any colour type as RGBA; a file that is not a readable PNG, or larger
// than 4096 pixels a side, answers why.
[[nodiscard]] Outcome<RgbaPicture> ReadPng(const std::filesystem::path& file);
// The same for a file's bytes already in memory (a download).
[[nodiscard]] Outcome<RgbaPicture> ReadPngBytes(std::string_view bytes);
// The PNG file's bytes for `picture`.
[[nodiscard]] Outcome<std::string> EncodePng(const RgbaPicture& picture);

}  // namespace engine
