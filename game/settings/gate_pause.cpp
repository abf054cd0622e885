/*
 * Works out how long the gate's keys rest from the count of wrong answers in a row and the
 * caller's clock.
 */
#include "game/settings/gate_pause.hpp"

#include <algorithm>

#include "engine/core/run_context.hpp"

double GatePause::SecondsAfter(int wrongAnswersInARow) {
  if (wrongAnswersInARow <= 0) return 0;
  double seconds = kFirstSeconds;
  // Gives 1, 2, 4, 8 and 16 seconds, then 32 cut to 30 from the sixth on; stopping there spares
  // large counts needless doubling.
  for (int i = 1; i < wrongAnswersInARow && seconds < kLongestSeconds; ++i) seconds *= 2;
  return std::min(seconds, kLongestSeconds);
}

void GatePause::NoteWrongAnswer(double now) {
  ++wrongAnswersInARow_;
  restsUntil_ = now + SecondsAfter(wrongAnswersInARow_);
}

void GatePause::NotePass() {
  wrongAnswersInARow_ = 0;
  restsUntil_ = 0;
}

double GatePause::RemainingAt(double now) const {
  // Never longer than the rest itself, should the clock start over (a new world).
  return std::clamp(restsUntil_ - now, 0.0, SecondsAfter(wrongAnswersInARow_));
}

GatePause& GatePause::OfRun() { return engine::RunState<GatePause>(); }
