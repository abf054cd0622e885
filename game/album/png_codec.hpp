#pragma once
// PNG files to and from plain pixels, for the pictures the game makes while it runs (the
// child's pizza) and the game's own pictures it draws them from.
#include <filesystem>
#include <string>

#include "engine/core/outcome.hpp"
#include "game/album/rgba_picture.hpp"

// Reads a PNG of any colour type as RGBA; a file that is not a readable PNG, or larger
// than 4096 pixels a side, answers why.
[[nodiscard]] engine::Outcome<RgbaPicture> ReadPng(const std::filesystem::path& file);
// The PNG file's bytes for `picture`.
[[nodiscard]] engine::Outcome<std::string> EncodePng(const RgbaPicture& picture);
