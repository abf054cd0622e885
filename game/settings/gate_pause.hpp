#pragma once
// The rest the parental gate's keys take after a wrong answer: 1 s after the first wrong
// answer in a row, doubling with each one after it, at most 30 s; a pass starts over. A
// child tapping at random so gets about two dozen answers checked in ten minutes, while a
// grown-up who mistypes waits a moment. The record is the run's, so closing the gate and
// asking again does not cut a rest short.
//
// Times are seconds on one clock that only moves forward (the gate uses the world's
// unscaled time, which runs on while the game is paused for a break).
class GatePause {
 public:
  static constexpr double kFirstSeconds = 1;
  static constexpr double kLongestSeconds = 30;

  // The rest after this many wrong answers in a row; 0 for none.
  [[nodiscard]] static double SecondsAfter(int wrongAnswersInARow);

  void NoteWrongAnswer(double now);
  void NotePass();
  [[nodiscard]] double RemainingAt(double now) const;
  [[nodiscard]] bool RestingAt(double now) const { return RemainingAt(now) > 0; }
  [[nodiscard]] int wrongAnswersInARow() const { return wrongAnswersInARow_; }

  // The run's record.
  [[nodiscard]] static GatePause& OfRun();

 private:
  int wrongAnswersInARow_ = 0;
  double restsUntil_ = 0;
};
