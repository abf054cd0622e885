/*
 * Adds up focused play time for the current day and turns a reached limit into a break. Update
 * counts frames and stores the sum from time to time, while OnStoppingPoint alone decides that a
 * break is due and stores that day as its mark. Showing the break depends only on the mark, so it
 * also works after a restart. The marks are dates compared with Today(), so yesterday's lapse
 * without being cleared.
 */
#include "game/parents/play_limit.hpp"

#include <algorithm>
#include <cstdio>

#include "engine/calendar/date_time.hpp"
#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/parents/break_canvas.hpp"
#include "game/services/platform/stopping_point.hpp"

using engine::Log;
using engine::Prefs;

namespace {

// Play time is written at most this often (and at every stopping point and loss of focus).
constexpr double kSaveEverySeconds = 5;

// Guards both reading and storing the limit; 0 is a valid choice and means off.
bool IsChoice(int minutes) {
  return std::find(std::begin(PlayLimit::kChoices), std::end(PlayLimit::kChoices), minutes) !=
         std::end(PlayLimit::kChoices);
}

// The start-up scenes run to their end first: the terms agreement and the title.
bool BreakMayShowIn(const std::string& scene) {
  return !scene.empty() && scene != "LaunchScene" && scene != "TitleScene";
}

}  // namespace

std::string PlayLimit::Today() {
  // An override replaces the clock entirely. Otherwise the parts are zero-padded, so 7 March 2031
  // gives "2031-03-07"; the callers compare the text for equality only.
  if (!todayOverride().empty()) return todayOverride();
  const engine::DateTime now = engine::DateTime::Now();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.Year(), now.Month(), now.Day());
  return text;
}

int PlayLimit::LimitMinutes() {
  // A limit that was never stored reads as 0 and so is off without a warning.
  const int stored = Prefs::GetInt(kLimitKey, 0);
  if (IsChoice(stored)) return stored;
  Log::Warning("PlayLimit: the stored " + std::string(kLimitKey) + " " + std::to_string(stored) +
               " is not one of off, 15, 30 or 60; no limit applies");
  return 0;
}

void PlayLimit::SetLimitMinutes(int minutes) {
  if (!IsChoice(minutes)) {
    Log::Warning("PlayLimit: " + std::to_string(minutes) + " minutes is not a choice; unchanged");
    return;
  }
  Prefs::SetInt(kLimitKey, minutes);
  // A new limit also ends a "free for today". The time played stays: after 20 minutes, choosing 15
  // brings the break at the next stopping point.
  Prefs::DeleteKey(kFreeDayKey);
  Prefs::Save();
  Log::Info("PlayLimit: the daily limit is " +
            (minutes ? std::to_string(minutes) + " minutes" : std::string("off")));
}

double PlayLimit::PlayedSecondsToday() {
  PlayLimit* limit = Instance();
  limit->RollOverDay();
  return limit->played_;
}

// Clears memory only. While a count for today is still stored, RollOverDay would take it up again,
// so the stored keys have to be gone first.
void PlayLimit::Forget() {
  if (PlayLimit* limit = Instance()) {
    limit->played_ = 0;
    limit->sinceSaved_ = 0;
  }
}

bool PlayLimit::IsBreakDue() { return Prefs::GetString(kBreakDayKey) == Today(); }

void PlayLimit::FreeForToday() {
  // The mark must go before the canvas closes, or the next Update would find the break still due
  // and open it again.
  Prefs::DeleteKey(kBreakDayKey);
  Prefs::SetString(kFreeDayKey, Today());
  Prefs::Save();
  Log::Info("PlayLimit: no more breaks today");
}

void PlayLimit::ContinueWithLimit(int minutes) {
  Prefs::DeleteKey(kBreakDayKey);
  // A new allowance: today's count starts again from now.
  if (PlayLimit* limit = Instance()) limit->played_ = 0;
  // The stored count is reset along with played_, since RollOverDay keeps the larger of the two: 0
  // in memory against 1800 stored would bring back the full half hour.
  Prefs::SetString(kDayKey, Today());
  Prefs::SetFloat(kPlayedKey, 0);
  SetLimitMinutes(minutes);
}

void PlayLimit::Awake() {
  PersistentSingleton::Awake();
  if (Prefs::store()) RollOverDay();
  engine::Ref<PlayLimit> self = this;
  stoppingPoints_ = Lumora::Util::StoppingPoint::Listen([self](std::string_view where) {
    if (PlayLimit* limit = self.get()) limit->OnStoppingPoint(where);
  });
}

void PlayLimit::RollOverDay() {
  const std::string today = Today();
  if (Prefs::GetString(kDayKey) == today) {
    // After a restart played_ is 0 and the stored 840 wins; during play 843 in memory beats the
    // 840 last stored, so the unsaved seconds are kept.
    played_ = std::max(played_, static_cast<double>(Prefs::GetFloat(kPlayedKey, 0)));
    return;
  }
  played_ = 0;
  Prefs::SetString(kDayKey, today);
  Prefs::SetFloat(kPlayedKey, 0);
}

void PlayLimit::Save() {
  Prefs::SetString(kDayKey, Today());
  Prefs::SetFloat(kPlayedKey, static_cast<float>(played_));
  sinceSaved_ = 0;
}

void PlayLimit::Update() {
  if (!Prefs::store()) return;          // a game that is not running has no limit
  if (BreakCanvas::Existing()) return;  // the break itself is not play
  // Checked before counting, so no time is added while a break waits for a scene that may show it;
  // the attempt is repeated on later frames.
  if (IsBreakDue()) {
    ShowBreakIfDue();
    return;
  }
  if (!engine::Application::isFocused()) return;
  // Unscaled time counts real seconds, whatever the game's time scale is.
  const double step = engine::Time::unscaledDeltaTime();
  played_ += step;
  sinceSaved_ += step;
  if (sinceSaved_ >= kSaveEverySeconds) {
    // The day is checked before Save stamps the count with today's date; after midnight
    // yesterday's seconds would otherwise be stored as today's.
    RollOverDay();
    Save();
  }
}

void PlayLimit::OnApplicationFocus(bool focused) {
  if (!focused && Prefs::store()) Save();
}

void PlayLimit::OnStoppingPoint(std::string_view where) {
  if (!Prefs::store()) return;
  RollOverDay();
  Save();
  const int minutes = LimitMinutes();
  if (minutes == 0 || IsBreakDue() || Prefs::GetString(kFreeDayKey) == Today()) return;
  // A limit of 15 is 900 seconds: at 899 play goes on, at 900 the break is due.
  if (played_ < minutes * 60.0) return;
  Log::Info("PlayLimit: " + std::to_string(minutes) +
            " minutes played today; the break begins after the " + std::string(where));
  // The mark is stored before the break is shown, because ShowBreakIfDue acts only on it and a
  // game closed now must find it again.
  Prefs::SetString(kBreakDayKey, Today());
  Prefs::Save();
  ShowBreakIfDue();
}

void PlayLimit::ShowBreakIfDue() {
  if (BreakCanvas::Existing() || !IsBreakDue()) return;
  // In a start-up scene the mark simply stays, and Update tries again once another scene is
  // active.
  if (!BreakMayShowIn(engine::SceneManager::activeSceneName())) return;
  BreakCanvas::Open();
}

namespace {

struct PlayLimitRunState {
  std::string todayOverride;
};

}  // namespace

// Returns a reference so that a test can assign the date; an empty text means the real clock.
std::string& PlayLimit::todayOverride() {
  return engine::RunState<PlayLimitRunState>().todayOverride;
}
