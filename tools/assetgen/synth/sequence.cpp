/*
 * Places sounds on a track by turning beats into frames and mixing them into one buffer, whose
 * length is fixed at construction. Chords, lines and ready-made sounds all add up in that buffer,
 * and the track's ending decides what happens to whatever runs past its end.
 */
#include "tools/assetgen/synth/sequence.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "tools/assetgen/synth/mix.hpp"
#include "tools/assetgen/synth/note.hpp"

namespace assetgen {

Sequence::Sequence(int sampleRate, double tempoBpm, double lengthBeats, Ending ending)
    : sampleRate_(sampleRate), tempoBpm_(tempoBpm), ending_(ending) {
  // The negated comparisons also refuse NaN, which a plain `<= 0.0` would let through.
  if (sampleRate <= 0 || !(tempoBpm > 0.0) || !(lengthBeats > 0.0))
    throw std::invalid_argument("a sequence needs a positive sample rate, tempo and length");
  output_.assign(FrameAt(lengthBeats), 0.0f);
}

std::size_t Sequence::FrameAt(double beat) const {
  // At 120 bpm and 44100 Hz a beat lasts 0.5 s, so beat 1.5 falls on frame 33075.
  return static_cast<std::size_t>(std::llround(beat * SecondsPerBeat() * sampleRate_));
}

void Sequence::AddNotes(const Instrument& instrument, double beat, std::string_view notes,
                        double beats, float velocity) {
  // Legato stretches or shortens how long the note is held; it does not move the notes after it.
  const double gate = beats * SecondsPerBeat() * instrument.legato;
  std::size_t at = 0;
  while (at < notes.size()) {
    const std::size_t end = std::min(notes.find(' ', at), notes.size());
    const std::string_view name = notes.substr(at, end - at);
    at = end + 1;
    // Two spaces in a row give an empty name, which is skipped like a rest.
    if (name.empty() || name == "-") continue;
    const auto frequency = NoteFrequency(name);
    if (!frequency) throw std::invalid_argument("unknown note name '" + std::string(name) + "'");
    MixInto(output_, RenderNote(instrument, *frequency, gate, sampleRate_, velocity), 1.0f,
            FrameAt(beat), ending_);
  }
}

double Sequence::AddLine(const Instrument& instrument, double beat, std::span<const Step> steps,
                         float velocity) {
  for (const Step& step : steps) {
    AddNotes(instrument, beat, step.notes, step.beats, velocity);
    beat += step.beats;
  }
  return beat;
}

void Sequence::AddSound(const Signal& sound, double beat, float gain) {
  MixInto(output_, sound, gain, FrameAt(beat), ending_);
}

}  // namespace assetgen
