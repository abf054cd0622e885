#pragma once
// Measures how long the app was in the foreground during one run and reports it early in
// the next run as the event "tts" {"stime": whole seconds}. Every loss of focus saves the
// play time so far, so the report survives a run that is killed in the background.
#include <vector>

#include "game/services/platform/persistent_singleton.hpp"

namespace Lumora::Util {

class TimeChecker final : public PersistentSingleton<TimeChecker> {
 public:
  static constexpr const char* kTypeName = "TimeChecker";
  static constexpr const char* timeKey = "timechecker_time";

  // Made on first use, which also reports the previous run's play time.
  static TimeChecker* Instance();

  void OnApplicationFocus(bool focused) override;

  [[nodiscard]] const std::vector<float>& pausedTimes() const { return pausedTimes_; }
  [[nodiscard]] float lastPausedTime() const { return lastPausedTime_; }

 private:
  void SendPreviousLog();
  [[nodiscard]] static float savedTime();
  static void SetSavedTime(float seconds);

  std::vector<float> pausedTimes_;
  float lastPausedTime_ = 0;
  bool reported_ = false;
};

}  // namespace Lumora::Util
