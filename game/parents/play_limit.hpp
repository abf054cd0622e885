#pragma once
// The daily play-time limit a grown-up sets in the parents' corner: off, 15, 30 or 60
// minutes ("playLimitMinutes", 0 = off). Play time is the time the game has focus, added up
// over the day, so closing and opening the game does not start the count again. Once the
// limit is reached the break (BreakCanvas) comes at the next stopping point (a finished
// kitchen step, the end of a runner life or a puzzle level, the album closed, the main
// menu entered), never in the middle of one; a break that was showing when the game
// closed shows again when it opens the same day. Only the parental gate ends it: for the
// rest of the day, or with a new limit counted from then.
#include <string>

#include "game/services/platform/persistent_singleton.hpp"
#include "game/services/platform/signal.hpp"

class PlayLimit final : public PersistentSingleton<PlayLimit> {
 public:
  static constexpr const char* kTypeName = "PlayLimit";
  static constexpr const char* kLimitKey = "playLimitMinutes";
  static constexpr const char* kPlayedKey = "playLimitPlayedSeconds";  // today's play time
  static constexpr const char* kDayKey = "playLimitDay";               // the day it counts
  static constexpr const char* kBreakDayKey = "playLimitBreakDay";     // a break shows that day
  static constexpr const char* kFreeDayKey = "playLimitFreeDay";       // no break that day
  static constexpr int kChoices[] = {0, 15, 30, 60};

  // The stored limit in minutes; a stored value that is not one of the choices is off,
  // with a warning.
  [[nodiscard]] static int LimitMinutes();
  // Stores a new limit, counted from the play time already counted today.
  static void SetLimitMinutes(int minutes);
  // Play time counted today, in seconds.
  [[nodiscard]] static double PlayedSecondsToday();
  [[nodiscard]] static bool IsBreakDue();

  // Forgets today's play time without storing anything (the child's data was deleted).
  static void Forget();
  // Ends the break for the rest of today (the gate has passed).
  static void FreeForToday();
  // Ends the break with a new limit (the gate has passed), counted from now on.
  static void ContinueWithLimit(int minutes);

  // The local date "YYYY-MM-DD" the counts belong to; tests set another.
  [[nodiscard]] static std::string Today();
  static std::string& todayOverride();

  void Awake() override;
  void Update() override;
  void OnApplicationFocus(bool focused) override;

 private:
  void OnStoppingPoint(std::string_view where);
  void ShowBreakIfDue();
  void Save();
  void RollOverDay();

  Lumora::Util::ScopedConnection stoppingPoints_;
  double played_ = 0;
  double sinceSaved_ = 0;
};
