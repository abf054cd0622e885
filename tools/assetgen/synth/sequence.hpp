#pragma once
// One track of a piece laid out in beats at a tempo: notes by name, lines of notes played
// one after another, and ready-made sounds such as drum hits.
//
// The track is exactly round(lengthBeats × frames per beat) frames long. In a loop, notes
// still sounding at the end are wrapped round onto the start, so the loop plays on
// without a click at the seam.
#include <cstddef>
#include <span>
#include <string_view>

#include "tools/assetgen/synth/instrument.hpp"
#include "tools/assetgen/synth/signal.hpp"

namespace assetgen {

// One step of a line: a note name, several names separated by spaces for a chord, or "-"
// for a rest; `beats` long.
struct Step {
  std::string_view notes;
  double beats;
};

class Sequence {
 public:
  // Throws std::invalid_argument for a rate, tempo or length that is not positive.
  Sequence(int sampleRate, double tempoBpm, double lengthBeats, Ending ending);

  [[nodiscard]] std::size_t FrameAt(double beat) const;
  [[nodiscard]] double SecondsPerBeat() const { return 60.0 / tempoBpm_; }
  [[nodiscard]] const Signal& Output() const { return output_; }

  // Throws std::invalid_argument naming the note if a name does not parse.
  void AddNotes(const Instrument& instrument, double beat, std::string_view notes, double beats,
                float velocity = 1.0f);
  // Plays `steps` from `beat` on; answers the beat after the last step.
  double AddLine(const Instrument& instrument, double beat, std::span<const Step> steps,
                 float velocity = 1.0f);
  void AddSound(const Signal& sound, double beat, float gain = 1.0f);

 private:
  int sampleRate_;
  double tempoBpm_;
  Ending ending_;
  Signal output_;
};

}  // namespace assetgen
