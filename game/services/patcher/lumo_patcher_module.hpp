#pragma once
// The start-up patcher: at every launch it fetches the app's version file from the content
// server (or reads the stored copy when offline), then hands the text to the patch-data
// parser, which fetches the content list the same way and may ask for an app update.
//
//   co_await LumoPatcherModule::LumoPatchInit();   // in the title scene's start-up routine
//
// The one stop is a first launch without a connection and without a stored version file:
// a dialog offers only to quit, and the routine never ends.
#include <filesystem>
#include <string>

#include "engine/core/routine.hpp"
#include "game/services/patcher/patcher_run_state.hpp"

namespace Lumora::Util::Patcher {

class LumoPatcherModule {
 public:
  // Fetch-or-read the version file, then parse it; ends after the content list step.
  static engine::Routine LumoPatchInit();

  // The connectivity probe: a name lookup of the settings' probe host, run off the main
  // thread with a time limit, so waiting for it never holds a frame. Writes into `online`,
  // which must outlive the routine (co_await it with a local).
  static engine::Routine GetNetworkState(bool& online);
  static engine::Routine IsEnableInternet(bool& online);

  // Whether the whole start-up sequence has ended in this run (for tools and tests).
  [[nodiscard]] static bool IsPatchDone() { return PatcherRunState::Current().isPatchDone; }
  // Whether the first-launch dialog was shown: the sequence then never ends.
  [[nodiscard]] static bool IsStoppedForGood() {
    return PatcherRunState::Current().isStoppedForGood;
  }

  // The version text of this run, as fetched or read: the input of the parser.
  static std::string& strVersionFileText() { return PatcherRunState::Current().strVersionFileText; }

 private:
  static engine::Routine RunPatch();
  static engine::Routine CheckVersionFileWhenFirstOpen(std::filesystem::path versionFileInfo,
                                                       bool& canGoOn);
};

}  // namespace Lumora::Util::Patcher
