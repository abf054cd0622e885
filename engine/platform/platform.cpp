/*
 * Holds the parts of Platform that do more than store a value: the data folder choice and link
 * opening.
 */
#include "engine/platform/platform.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/text/ascii.hpp"

namespace engine {

void Platform::SetCountryCode(std::string country) { country_ = AsciiUpper(country); }

std::filesystem::path Platform::DefaultDataFolder(const std::string& folderName,
                                                  const std::string& variable) {
  // A variable set to an empty string counts as unset here and below.
  if (!variable.empty())
    if (const char* env = std::getenv(variable.c_str()); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / folderName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / folderName;
  // Last resort when no variable helps: a folder beside the working directory's other files.
  return std::filesystem::current_path() / (folderName + "-data");
}

void Platform::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  Log::Info("open url: " + url);
  // Without an opener the link is only recorded and logged.
  if (opener_) opener_(url);
}

}  // namespace engine
