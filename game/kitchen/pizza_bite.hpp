#pragma once
// Bites out of a picture of a pizza, as Maru takes them at the ending: each bite a round
// mouthful with the marks of his teeth on its inner edge. They go round the rim first,
// then round a ring further in, and so on until the middle is eaten, so that the pizza
// grows smaller bite by bite and no bite lands where one already was.
#include <cstddef>

#include "engine/core/math.hpp"
#include "engine/resources/rgba_picture.hpp"

// The centre of bite `index` (0 first) in pixels of a `side` square picture, rows from the
// top, and the bite's radius.
[[nodiscard]] engine::Vec2 BiteCentre(int index, int side);
[[nodiscard]] float BiteRadius(int side);

// Clears the pixels of bite `index` out of `picture` (a square one); returns how many pixels
// that had something of the pizza in them are gone.
std::size_t TakeBite(engine::RgbaPicture& picture, int index);
