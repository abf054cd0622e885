#pragma once
// Notes by name: a letter A-G, an optional '#' or 'b', and an octave, as in "C5", "F#4" or
// "Bb3". A4 is 440 Hz and the scale is equal-tempered.
#include <optional>
#include <string_view>

namespace assetgen {

[[nodiscard]] std::optional<double> NoteFrequency(std::string_view name);

}  // namespace assetgen
