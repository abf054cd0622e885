#pragma once
// Process-level settings and notifications: frame pacing requests, quitting, focus.
#include <atomic>
#include <string>

namespace engine {

class Application {
 public:
  // The program's version ("1.0.0"), as the application named it at start-up.
  [[nodiscard]] static const std::string& version() { return version_; }
  static void SetVersion(std::string version) { version_ = std::move(version); }

  [[nodiscard]] static int targetFrameRate() { return targetFrameRate_; }
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  // 0: no vertical synchronisation.
  [[nodiscard]] static int vSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int count) { vSyncCount_ = count; }

  static void Quit() { quitRequested_ = true; }
  [[nodiscard]] static bool isQuitRequested() { return quitRequested_; }
  static void ResetQuit() { quitRequested_ = false; }

  [[nodiscard]] static bool isFocused() { return focused_; }
  static void SetFocused(bool focused) { focused_ = focused; }

 private:
  static inline std::string version_ = "0.0.0";
  static inline int targetFrameRate_ = -1;
  static inline int vSyncCount_ = 1;
  static inline std::atomic<bool> quitRequested_{false};
  static inline bool focused_ = true;
};

}  // namespace engine
