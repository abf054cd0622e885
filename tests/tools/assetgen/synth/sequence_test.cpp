/*
 * Checks how a Sequence turns beats into frames and mixes notes into a buffer of fixed length.
 * AddNotes places one note or chord at a beat, and AddLine places a run of steps one after
 * another. The Ending decides what becomes of sound that runs past the last frame: a loop wraps it
 * to the start, and a one-shot drops it.
 */
#include "tools/assetgen/synth/sequence.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace assetgen {
namespace {

constexpr int kRate = 22050;

// The legato of 0.5 holds a note for half its beats; the tests below work out where notes end from
// that and from the 0.1 s release.
Instrument Plain() {
  Instrument plain;
  plain.layers = {{Waveform::Sine, 1.0, 1.0f, 0.0}};
  plain.envelope = {0.005, 0.05, 0.8, 0.1};
  plain.legato = 0.5;
  return plain;
}

// Covers from up to but not including to. The exact comparison with zero works because frames no
// note has touched stay at zero.
bool Silent(const Signal& s, std::size_t from, std::size_t to) {
  return std::all_of(s.begin() + static_cast<std::ptrdiff_t>(from),
                     s.begin() + static_cast<std::ptrdiff_t>(to),
                     [](float x) { return x == 0.0f; });
}

TEST(Sequence, IsAnExactNumberOfFramesAndPlacesNotesOnTheirBeats) {
  Sequence seq(kRate, 126.0, 32.0, Ending::Loop);
  EXPECT_EQ(seq.Output().size(), 336000u);  // 10500 frames a beat
  EXPECT_EQ(seq.FrameAt(1.5), 15750u);
  // A tempo that does not divide the rate still gives a whole, rounded length.
  EXPECT_EQ(Sequence(kRate, 130.0, 4.0, Ending::Loop).Output().size(), 40708u);

  seq.AddNotes(Plain(), 2.0, "A4", 1.0);
  const std::size_t start = seq.FrameAt(2.0);
  EXPECT_TRUE(Silent(seq.Output(), 0, start));
  // A sine starts at zero, so a stretch of frames is examined rather than the first one.
  EXPECT_FALSE(Silent(seq.Output(), start, start + 200));
  // Held for half the beat, then a 0.1 s release, then nothing.
  const std::size_t end = start + static_cast<std::size_t>((0.5 * 60.0 / 126.0 + 0.1) * kRate) + 1;
  // At 126 beats a minute the note is held for 5250 frames and released over 2205, and it must
  // still sound shortly before that end.
  EXPECT_FALSE(Silent(seq.Output(), end - 400, end - 1));
  EXPECT_TRUE(Silent(seq.Output(), end, seq.Output().size()));
}

TEST(Sequence, LoopsCarryTailsRoundToTheStartAndOneShotsDropThem) {
  Sequence loop(kRate, 120.0, 4.0, Ending::Loop);
  Sequence once(kRate, 120.0, 4.0, Ending::OneShot);
  // A beat is 11025 frames here, so the note starts near frame 41344 of 44100 and is still held
  // when the sequence ends.
  for (Sequence* seq : {&loop, &once}) seq->AddNotes(Plain(), 3.75, "C5", 1.0);
  EXPECT_FALSE(Silent(loop.Output(), 0, 1000));
  EXPECT_TRUE(Silent(once.Output(), 0, 1000));
  // At the seam the wrapped loop runs on smoothly: the step from the last frame to the
  // first is no bigger than the steps around it.
  const Signal& s = loop.Output();
  const float seam = std::fabs(s.front() - s.back());
  float largest = 0.0f;
  for (std::size_t i = 1; i < s.size(); ++i)
    largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  // Without this, a silent loop would pass the seam check.
  EXPECT_GT(largest, 0.0f);
  EXPECT_LE(seam, largest);
}

TEST(Sequence, LinesAdvanceByStepsAndChordsSumTheirNotes) {
  const std::array<Step, 3> steps = {{{"C4", 1.0}, {"-", 0.5}, {"C4 E4 G4", 1.5}}};
  Sequence line(kRate, 120.0, 4.0, Ending::OneShot);
  // The return value is the beat after the last step: 0.5 + 1.0 + 0.5 + 1.5 = 3.5.
  EXPECT_EQ(line.AddLine(Plain(), 0.5, steps), 3.5);

  Sequence separate(kRate, 120.0, 4.0, Ending::OneShot);
  separate.AddNotes(Plain(), 0.5, "C4", 1.0);
  // The chord starts at beat 2.0, because the rest moves the line on without adding sound.
  for (const char* note : {"C4", "E4", "G4"}) separate.AddNotes(Plain(), 2.0, note, 1.5);
  ASSERT_EQ(line.Output().size(), separate.Output().size());
  for (std::size_t i = 0; i < line.Output().size(); ++i)
    ASSERT_NEAR(line.Output()[i], separate.Output()[i], 1e-6f) << i;
}

TEST(Sequence, RefusesBadNotesAndShapes) {
  Sequence seq(kRate, 120.0, 4.0, Ending::Loop);
  try {
    seq.AddNotes(Plain(), 0.0, "C4 H4", 1.0);
    FAIL() << "no exception";
  } catch (const std::invalid_argument& e) {
    // The message must quote the bad name, so that it can be found in a long chord or line.
    EXPECT_NE(std::string(e.what()).find("'H4'"), std::string::npos) << e.what();
  }
  EXPECT_THROW(Sequence(kRate, 0.0, 4.0, Ending::Loop), std::invalid_argument);
  EXPECT_THROW(Sequence(kRate, 120.0, -1.0, Ending::Loop), std::invalid_argument);
  EXPECT_THROW(Sequence(0, 120.0, 4.0, Ending::Loop), std::invalid_argument);
}

}  // namespace
}  // namespace assetgen
