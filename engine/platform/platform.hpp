#pragma once
// Facts about the device the game runs on, and the few things it asks of the system.
// The backend fills them in at start-up; tests and the automation interface set them.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/platform/system_language.hpp"

namespace engine {

class Screen {
 public:
  [[nodiscard]] static int width() { return width_; }
  [[nodiscard]] static int height() { return height_; }
  [[nodiscard]] static float dpi() { return dpi_; }
  [[nodiscard]] static Rect safeArea() {
    return safeArea_.width > 0
               ? safeArea_
               : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  }
  static void SetSize(int width, int height) {
    width_ = width > 0 ? width : 1;
    height_ = height > 0 ? height : 1;
  }
  static void SetDpi(float dpi) { dpi_ = dpi; }
  static void SetSafeArea(Rect area) { safeArea_ = area; }

 private:
  static inline int width_ = 1560;
  static inline int height_ = 720;
  static inline float dpi_ = 160;
  static inline Rect safeArea_{};
};

class Platform {
 public:
  [[nodiscard]] static SystemLanguage systemLanguage() { return language_; }
  static void SetSystemLanguage(SystemLanguage language) { language_ = language; }
  // Two-letter country of the device's locale ("KR"), upper case.
  [[nodiscard]] static const std::string& countryCode() { return country_; }
  static void SetCountryCode(std::string country);

  // The persistent data folder of this installation.
  [[nodiscard]] static const std::filesystem::path& dataFolder() { return dataFolder_; }
  static void SetDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
  // The folder to use when nothing was given: the environment variable `variable` when it
  // is set (and `variable` not empty), else the user's data folder ($XDG_DATA_HOME or
  // ~/.local/share) joined with `folderName`.
  [[nodiscard]] static std::filesystem::path DefaultDataFolder(const std::string& folderName,
                                                               const std::string& variable);

  [[nodiscard]] static const std::string& deviceModel() { return deviceModel_; }
  static void SetDeviceModel(std::string model) { deviceModel_ = std::move(model); }

  // Opens a link in the system's browser; every link asked for is recorded.
  static void OpenURL(const std::string& url);
  [[nodiscard]] static const std::vector<std::string>& openedUrls() { return openedUrls_; }
  using UrlOpener = void (*)(const std::string&);
  static void SetUrlOpener(UrlOpener opener) { opener_ = opener; }

 private:
  static inline SystemLanguage language_ = SystemLanguage::English;
  static inline std::string country_ = "US";
  static inline std::filesystem::path dataFolder_;
  static inline std::string deviceModel_ = "desktop";
  static inline std::vector<std::string> openedUrls_;
  static inline UrlOpener opener_ = nullptr;
};

}  // namespace engine
