/*
 * Opens a document page in the user's language when the server has it, and the English page
 * otherwise. Open builds the localized address with InLanguage and, if there is one, starts a
 * routine that requests it before choosing which address goes to the browser.
 */
#include "game/services/app/document_link.hpp"

#include <memory>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/platform.hpp"
#include "game/services/app/lumo_application.hpp"

using engine::Log;

namespace DocumentLink {
namespace {

// Takes its strings by value: the coroutine keeps its own copies across the wait, after Open's
// local strings are gone.
engine::Routine OpenWhenThere(std::string localized, std::string english) {
  auto request = engine::HttpRequest::Get(localized);
  co_await engine::UntilDone(request);
  // An empty body counts as missing even with status 200.
  if (request->succeeded() && request->status() == 200 && !request->body().empty()) {
    engine::Platform::OpenURL(localized);
    co_return;
  }
  Log::Info("DocumentLink: " + localized + " is not there (" +
            (request->error().empty() ? "status " + std::to_string(request->status())
                                      : request->error()) +
            "); the English page opens");
  engine::Platform::OpenURL(english);
}

}  // namespace

std::string InLanguage(const std::string& url, const std::string& code) {
  const std::size_t scheme = url.find("://");
  const std::size_t pathStart = url.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  if (pathStart == std::string::npos || code.empty()) return "";
  const std::size_t end = url.find_first_of("?#", pathStart);
  // The search starts before any query or fragment, so a slash inside those is not taken for a
  // folder.
  const std::size_t lastSlash = url.rfind('/', end == std::string::npos ? url.size() - 1 : end - 1);
  if (lastSlash == std::string::npos || lastSlash < pathStart || lastSlash + 1 == url.size())
    return "";
  return url.substr(0, lastSlash + 1) + code + "/" + url.substr(lastSlash + 1);
}

void Open(const std::string& url, LanguageId language) {
  const std::string code = Lumora::Util::LumoLanguageManager::GetLanguageCode(language);
  const std::string localized = code == "en" ? "" : InLanguage(url, code);
  if (localized.empty()) {
    engine::Platform::OpenURL(url);
    return;
  }
  Lumora::Util::LumoApplication::Instance()->StartRoutine(OpenWhenThere(localized, url));
}

}  // namespace DocumentLink
