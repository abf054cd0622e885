/*
 * Works out a note's level from time alone, with no stored state, so any moment can be asked for
 * in any order.
 */
#include "tools/assetgen/synth/envelope.hpp"

namespace assetgen {
namespace {

double HeldLevel(const Adsr& env, double t) {
  if (t < env.attack) return t / env.attack;
  const double sinceAttack = t - env.attack;
  // Also catches a decay of zero before the division below.
  if (sinceAttack >= env.decay) return env.sustain;
  const double left = 1.0 - sinceAttack / env.decay;
  return env.sustain + (1.0 - env.sustain) * left * left;
}

}  // namespace

double Adsr::LevelAt(double t, double gate) const {
  if (t < 0.0) return 0.0;
  if (t < gate) return HeldLevel(*this, t);
  if (t >= gate + release) return 0.0;
  const double left = 1.0 - (t - gate) / release;
  // Release starts from the level actually reached, even when the gate ends during the attack.
  return HeldLevel(*this, gate) * left * left;
}

}  // namespace assetgen
