/*
 * Turns a note name into a frequency by way of a semitone number, and answers nullopt for whatever
 * does not parse.
 */
#include "tools/assetgen/synth/note.hpp"

#include <array>
#include <cmath>

namespace assetgen {

std::optional<double> NoteFrequency(std::string_view name) {
  // Semitones above C for A, B, C, D, E, F, G.
  constexpr std::array<int, 7> kLetterSemitone = {9, 11, 0, 2, 4, 5, 7};
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kLetterSemitone[static_cast<std::size_t>(name[0] - 'A')];
  std::size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
  const int octave = name[at] - '0';
  // A4 gives 12 * 5 + 9 = 69, hence exactly 440 Hz; Cb4 gives 59, the same as B3.
  const int midi = 12 * (octave + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace assetgen
