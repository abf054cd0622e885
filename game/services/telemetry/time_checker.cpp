/*
 * Counts play time as the time since startup minus the gaps spent out of focus, and keeps the last
 * figure in the preferences under one key. The first call of Instance reads that key, sends the
 * figure and sets it back to 0; later focus losses write to the same key.
 */
#include "game/services/telemetry/time_checker.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numeric>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/prefs.hpp"
#include "game/services/telemetry/lumo_log_sender.hpp"

namespace Lumora::Util {
namespace {

// Toward zero, kept inside the 32-bit range.
std::int32_t WholeSeconds(float seconds) {
  constexpr float kMax = 2147483520.0f;  // the largest float below 2^31
  // The negated test also catches NaN, which would make the cast below undefined; it gives the
  // maximum, as 2147483520 and anything above it do.
  if (!(seconds < kMax)) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(std::trunc(seconds));
}

std::string ShortText(float value) {
  char buffer[32];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc{} ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

TimeChecker* TimeChecker::Instance() {
  TimeChecker* checker = PersistentSingleton<TimeChecker>::Instance();
  if (checker && !checker->reported_) {
    // Set before sending, so a nested call of Instance cannot send the log twice.
    checker->reported_ = true;
    checker->SendPreviousLog();
  }
  return checker;
}

float TimeChecker::savedTime() { return engine::Prefs::GetFloat(timeKey, 0); }

void TimeChecker::SetSavedTime(float seconds) {
  engine::Prefs::SetFloat(timeKey, seconds);
  engine::Prefs::Save();
}

void TimeChecker::SendPreviousLog() {
  const float previous = savedTime();
  engine::Log::Info("last tts : " + ShortText(previous));
  if (!(previous > 1.0f)) return;
  StartRoutine(LumoLogSender::SendEventLog(
      "tts", AnalyticsParams{{"stime", static_cast<int>(WholeSeconds(previous))}}));
  // Without this, a run that never loses focus would leave the old figure to be sent again.
  SetSavedTime(0);
}

void TimeChecker::OnApplicationFocus(bool focused) {
  const auto now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (!focused) {
    lastPausedTime_ = now;
    // Focus lost at 100 s, regained at 130 s and lost at 200 s saves 200 - 30 = 170.
    SetSavedTime(now - std::accumulate(pausedTimes_.begin(), pausedTimes_.end(), 0.0f));
  } else if (lastPausedTime_ > 0) {
    pausedTimes_.push_back(now - lastPausedTime_);
  }
}

}  // namespace Lumora::Util
