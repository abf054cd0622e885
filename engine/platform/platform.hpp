#pragma once
// Facts about the device the game runs on, and the few things it asks of the system.
// The backend fills them in at start-up; tests and the automation interface set them.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/system_language.hpp"

namespace engine {

// The screen of this run; a run starts with a 1560 x 720 landscape phone at 160 dpi and no
// cut-out, as a fresh process does.
class Screen {
 public:
  [[nodiscard]] static int width();
  [[nodiscard]] static int height();
  [[nodiscard]] static float dpi();
  // The part of the screen clear of cut-outs: the whole screen unless a safe area was set.
  [[nodiscard]] static Rect safeArea();
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
  static void SetSafeArea(Rect area);

  static constexpr int kDefaultWidth = 1560;
  static constexpr int kDefaultHeight = 720;
  static constexpr float kDefaultDpi = 160;
};

// The device facts of this run. A run starts from the defaults a fresh process has: English,
// "US", no data folder, the model "desktop", no link opened and no opener.
class Platform {
 public:
  [[nodiscard]] static SystemLanguage systemLanguage();
  static void SetSystemLanguage(SystemLanguage language);
  // Two-letter country of the device's locale ("KR"), upper case.
  [[nodiscard]] static const std::string& countryCode();
  static void SetCountryCode(std::string country);

  // The persistent data folder of this installation.
  [[nodiscard]] static const std::filesystem::path& dataFolder();
  static void SetDataFolder(std::filesystem::path folder);
  // The folder to use when nothing was given: the environment variable `variable` when it
  // is set (and `variable` not empty), else the user's data folder ($XDG_DATA_HOME or
  // ~/.local/share) joined with `folderName`.
  [[nodiscard]] static std::filesystem::path DefaultDataFolder(const std::string& folderName,
                                                               const std::string& variable);

  [[nodiscard]] static const std::string& deviceModel();
  static void SetDeviceModel(std::string model);

  // Opens a link in the system's browser; every link asked for in this run is recorded.
  static void OpenURL(const std::string& url);
  [[nodiscard]] static const std::vector<std::string>& openedUrls();
  using UrlOpener = void (*)(const std::string&);
  static void SetUrlOpener(UrlOpener opener);

  // What a fresh process reports before anything is set.
  static constexpr SystemLanguage kDefaultLanguage = SystemLanguage::English;
  static constexpr const char* kDefaultCountry = "US";
  static constexpr const char* kDefaultDeviceModel = "desktop";
};

}  // namespace engine
