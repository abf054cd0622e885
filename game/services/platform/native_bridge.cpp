/*
 * Answers the desktop's questions about links, locale and system release. A link is reduced to its
 * lower-case scheme; web schemes count as handled at once, and other schemes are looked for in
 * desktop entries and MIME caches under the applications folders. Opening a link repeats that
 * check before handing it to the engine. The folder list is fixed at construction, but the files
 * are read again on each such search, so a newly declared handler is noticed without a restart.
 */
#include "game/services/platform/native_bridge.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string_view>
#include <system_error>

#include "engine/platform/platform.hpp"
#include "engine/text/ascii.hpp"
#include "game/services/platform/language.hpp"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/utsname.h>
#endif

namespace Lumora::Util {
namespace {

// The scheme of `url` in lower case, or "" when the text before ":" is not a scheme.
std::string SchemeOf(std::string_view url) {
  const std::size_t colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return {};
  std::string scheme(url.substr(0, colon));
  for (char& c : scheme) {
    const bool other = c == '+' || c == '-' || c == '.';
    if (!engine::IsAsciiAlnum(c) && !other) return {};
    c = engine::AsciiLower(c);
  }
  if (!engine::IsAsciiLetter(scheme[0])) return {};
  return scheme;
}

bool IsWebScheme(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// Whether a "MimeType=" line or a mimeinfo.cache line names `handlerType` as a type it
// handles; the types are separated by ";".
bool ListsType(std::string_view list, std::string_view handlerType) {
  // When no ";" follows the last item, it runs to the end of the list, and start then moves one
  // past that end, which stops the loop. Items are compared whole, so "x-scheme-handler/foo" does
  // not match "x-scheme-handler/foobar".
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(';', start), list.size());
    if (list.substr(start, end - start) == handlerType) return true;
    start = end + 1;
  }
  return false;
}

bool FileDeclaresHandler(const std::filesystem::path& file, std::string_view handlerType) {
  std::ifstream in(file);
  const bool isCache = file.filename() == "mimeinfo.cache";
  std::string line;
  while (std::getline(in, line)) {
    // getline leaves the "\r" of a CRLF file in place, where it would stick to the last type and
    // spoil the comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::string_view text = line;
    if (isCache) {
      // "x-scheme-handler/<scheme>=app.desktop;" with at least one entry after "=".
      if (text.starts_with(handlerType) && text.size() > handlerType.size() + 1 &&
          text[handlerType.size()] == '=')
        return true;
    } else if (text.starts_with("MimeType=")) {
      if (ListsType(text.substr(9), handlerType)) return true;
    }
  }
  return false;
}

}  // namespace

DesktopNativeBridge::DesktopNativeBridge() : DesktopNativeBridge(DefaultApplicationFolders()) {}

DesktopNativeBridge::DesktopNativeBridge(std::vector<std::filesystem::path> applicationFolders)
    : applicationFolders_(std::move(applicationFolders)) {}

// The user's folder comes first, then the system ones in their listed order. A variable that is
// set but empty counts as unset, and an empty item, as in "/a::/b", is skipped so that it cannot
// become the relative path "applications".
std::vector<std::filesystem::path> DesktopNativeBridge::DefaultApplicationFolders() {
  std::vector<std::filesystem::path> folders;
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
    folders.emplace_back(std::filesystem::path(home) / "applications");
  } else if (const char* user = std::getenv("HOME"); user && *user) {
    folders.emplace_back(std::filesystem::path(user) / ".local" / "share" / "applications");
  }
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  const std::string_view list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
  std::size_t start = 0;
  while (start <= list.size()) {
    const std::size_t end = std::min(list.find(':', start), list.size());
    if (end > start)
      folders.emplace_back(std::filesystem::path(list.substr(start, end - start)) / "applications");
    start = end + 1;
  }
  return folders;
}

bool DesktopNativeBridge::HasSchemeHandler(const std::string& scheme) const {
  const std::string handlerType = "x-scheme-handler/" + scheme;
  for (const auto& folder : applicationFolders_) {
    std::error_code error;
    std::filesystem::recursive_directory_iterator it(
        folder, std::filesystem::directory_options::skip_permission_denied, error);
    // A missing or unreadable folder simply holds no handler.
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
      const auto& path = it->path();
      const bool candidate = path.extension() == ".desktop" || path.filename() == "mimeinfo.cache";
      // An error from the file test skips only this entry, because the increment that follows sets
      // `error` anew; an error from the increment ends this folder, and the search goes on with
      // the next.
      if (candidate && it->is_regular_file(error) && FileDeclaresHandler(path, handlerType))
        return true;
    }
  }
  return false;
}

bool DesktopNativeBridge::HasAppForUrl(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  if (scheme.empty()) return false;
  return IsWebScheme(scheme) || HasSchemeHandler(scheme);
}

void DesktopNativeBridge::OpenUrlInApp(const std::string& url) {
  if (!HasAppForUrl(url)) throw NativeBridgeError("no installed app opens \"" + url + "\"");
  engine::Platform::OpenURL(url);
}

std::string DesktopNativeBridge::LocaleCountryCode() { return engine::Platform::countryCode(); }

std::string DesktopNativeBridge::LocaleLanguageCode() {
  return LanguageCode::GetCode(engine::Platform::systemLanguage()).value_or("");
}

std::string DesktopNativeBridge::OsRelease() {
#if defined(__unix__) || defined(__APPLE__)
  utsname name{};
  if (uname(&name) != 0) throw NativeBridgeError("the system did not give its release");
  return name.release;
#else
  return {};
#endif
}

}  // namespace Lumora::Util
