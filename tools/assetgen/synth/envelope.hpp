#pragma once
// Attack-decay-sustain-release loudness envelopes. Decay and release bend like a plucked or
// struck sound dying away, and the release reaches exactly zero so a note ends silently.

namespace assetgen {

struct Adsr {
  double attack = 0.005;  // seconds from silence to full level
  double decay = 0.1;     // seconds from full level down to the sustain level
  double sustain = 0.7;   // level held while the note is held, 0..1
  double release = 0.1;   // seconds from the level at key release to silence

  // The level `t` seconds after the note starts, for a note held `gate` seconds.
  [[nodiscard]] double LevelAt(double t, double gate) const;
  // How long a note held `gate` seconds sounds in total.
  [[nodiscard]] double Length(double gate) const { return gate + release; }
};

}  // namespace assetgen
