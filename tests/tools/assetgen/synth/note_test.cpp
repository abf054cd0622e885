/*
 * Checks that NoteFrequency turns a note name into hertz, tuned from A4 at 440, and gives an empty
 * result for malformed names.
 */
#include "tools/assetgen/synth/note.hpp"

#include <gtest/gtest.h>

namespace assetgen {
namespace {

// The accidental is applied after the octave, so Cb4 is a semitone below C4 and equals B3, not B4.
TEST(NoteFrequency, NamesMapToEqualTemperedPitches) {
  const struct {
    const char* name;
    double hz;
  } cases[] = {{"A4", 440.0},    {"A5", 880.0},     {"A3", 220.0},     {"C4", 261.6256},
               {"C5", 523.2511}, {"F#4", 369.9944}, {"Gb4", 369.9944}, {"Bb3", 233.0819},
               {"B3", 246.9417}, {"Cb4", 246.9417}, {"E2", 82.4069},   {"C0", 16.3516}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto hz = NoteFrequency(c.name);
    ASSERT_TRUE(hz);
    EXPECT_NEAR(*hz, c.hz, 1e-3);
  }
}

TEST(NoteFrequency, RejectsWhatIsNotANote) {
  // The lone "-" is a rest in a Sequence line, not a pitch.
  for (const char* name : {"", "C", "H4", "c4", "C#", "C9", "C-1", "C#4x", "Cx4", "-", "C 4"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(NoteFrequency(name));
  }
}

}  // namespace
}  // namespace assetgen
