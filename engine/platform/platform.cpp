/*
 * Keeps the device facts of the current run in two records held by RunState, one for the screen
 * and one for the rest. The static getters and setters read and write these records directly, so a
 * value set is seen by the next read in the same run. Getters that return a reference point into
 * the record and show later changes.
 */
#include "engine/platform/platform.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/text/ascii.hpp"

namespace engine {
namespace {

struct ScreenFacts {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  float dpi = Screen::kDefaultDpi;
  Rect safeArea{};
};

struct PlatformFacts {
  SystemLanguage language = Platform::kDefaultLanguage;
  std::string country = Platform::kDefaultCountry;
  std::filesystem::path dataFolder;
  std::string deviceModel = Platform::kDefaultDeviceModel;
  std::vector<std::string> openedUrls;
  Platform::UrlOpener opener = nullptr;
};

ScreenFacts& ScreenNow() { return RunState<ScreenFacts>(); }
PlatformFacts& Facts() { return RunState<PlatformFacts>(); }

}  // namespace

int Screen::width() { return ScreenNow().width; }
int Screen::height() { return ScreenNow().height; }
float Screen::dpi() { return ScreenNow().dpi; }

Rect Screen::safeArea() {
  const ScreenFacts& s = ScreenNow();
  // A width of 0 stands for "no safe area set". The whole screen is worked out on each call, so
  // after SetSize(800, 600) it is 0, 0, 800, 600 without further steps.
  return s.safeArea.width > 0
             ? s.safeArea
             : Rect{0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
}

void Screen::SetSize(int width, int height) {
  ScreenFacts& s = ScreenNow();
  // Neither side can drop below 1: SetSize(0, 720) stores 1 x 720.
  s.width = width > 0 ? width : 1;
  s.height = height > 0 ? height : 1;
}

void Screen::SetDpi(float dpi) { ScreenNow().dpi = dpi; }
void Screen::SetSafeArea(Rect area) { ScreenNow().safeArea = area; }

SystemLanguage Platform::systemLanguage() { return Facts().language; }
void Platform::SetSystemLanguage(SystemLanguage language) { Facts().language = language; }
const std::string& Platform::countryCode() { return Facts().country; }
void Platform::SetCountryCode(std::string country) { Facts().country = AsciiUpper(country); }
const std::filesystem::path& Platform::dataFolder() { return Facts().dataFolder; }
void Platform::SetDataFolder(std::filesystem::path folder) {
  Facts().dataFolder = std::move(folder);
}
const std::string& Platform::deviceModel() { return Facts().deviceModel; }
void Platform::SetDeviceModel(std::string model) { Facts().deviceModel = std::move(model); }
const std::vector<std::string>& Platform::openedUrls() { return Facts().openedUrls; }
void Platform::SetUrlOpener(UrlOpener opener) { Facts().opener = opener; }

std::filesystem::path Platform::DefaultDataFolder(const std::string& folderName,
                                                  const std::string& variable) {
  // The variable's value is the folder itself, with no folderName added; the two choices below do
  // add it. A variable that is set but empty counts as not set.
  if (!variable.empty())
    if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / folderName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / folderName;
  // With no home folder known either, "game" becomes "game-data" under the current directory.
  return std::filesystem::current_path() / (folderName + "-data");
}

void Platform::OpenURL(const std::string& url) {
  PlatformFacts& facts = Facts();
  // Recorded before the opener is looked at, so a link is listed even when no opener is set.
  facts.openedUrls.push_back(url);
  Log::Info("open url: " + url);
  if (facts.opener) facts.opener(url);
}

}  // namespace engine
