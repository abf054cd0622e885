#include "game/services/patcher/contents_download_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/platform/system_language.hpp"
#include "engine/tooling/automation_extensions.hpp"
#include "game/services/patcher/lumo_contents_downloader.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"

namespace Lumora::Util {
namespace {

using Json = engine::AutomationExtension::Json;

LanguageId RequestedLanguage(const Json& request) {
  const Json& value = request.contains("language") ? request["language"] : Json();
  // A missing language and one that is not a string both become an empty code, so the single test
  // below refuses them together with unknown codes.
  const std::string code = value.is_string() ? value.get<std::string>() : std::string();
  const LanguageId language = engine::SystemLanguageFromCode(code);
  if (code.empty() || language == LanguageId::Unknown)
    throw engine::AutomationRefusal("\"language\" must be a language code such as \"ko\"");
  return language;
}

std::vector<std::string> FilesInDownloadFolder() {
  std::filesystem::path folder = LumoContentsDownloader::downloadPath();
  // An empty download path falls back to the download folder inside the app data folder, so the
  // listing also works while no path has been set.
  if (folder.empty())
    folder = Patcher::LumoPatcherLocalFileManager::localFolderPath() /
             LumoContentsDownloader::downloadFolderName;
  std::vector<std::string> names;
  std::error_code error;
  // The error_code forms keep a missing folder from throwing: the loop ends at once and the list
  // is empty. If a later step fails, the names found so far are returned. Subfolders are listed by
  // name but not entered.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error))
    names.push_back(it->path().filename().string());
  // Directory order is unspecified, so sorting makes two answers for the same folder comparable.
  std::sort(names.begin(), names.end());
  return names;
}

Json Download(const Json& request, engine::AutomationContext&) {
  const LanguageId language = RequestedLanguage(request);
  LumoContentsDownloader* downloader = LumoContentsDownloader::Instance();
  if (request.contains("id")) {
    const Json& id = request["id"];
    // The type test must come first, because get would throw its own exception on a string. The
    // range test then lets the cast below keep the value: 2147483648 is refused instead of
    // wrapping to a negative id. A number written as 1.0 is a float and is refused too.
    if (!id.is_number_integer() || id.get<std::int64_t>() < INT32_MIN ||
        id.get<std::int64_t>() > INT32_MAX)
      throw engine::AutomationRefusal("\"id\" must be a whole number");
    downloader->RunDownloadContents(language, static_cast<std::int32_t>(id.get<std::int64_t>()));
  } else {
    downloader->RunDownloadContents(language);
  }
  // The flag is read right after the call, so it tells whether a download is running at that
  // moment and not how it ended; the reason for a failure comes from State.
  return Json{{"running", downloader->IsDownloading()}};
}

Json State(const Json&, engine::AutomationContext&) {
  const LumoContentsDownloader* downloader = LumoContentsDownloader::Live();
  Json progress = Json::array();
  Json failures = Json::array();
  if (downloader) {
    for (const float value : downloader->ReportedProgress()) progress.push_back(value);
    for (const std::string& failure : downloader->FailedDownloads()) failures.push_back(failure);
  }
  return Json{{"running", downloader && downloader->IsDownloading()},
              {"progress", progress},
              {"failures", failures},
              {"reason", downloader ? downloader->GetDownloadFaildReason() : std::string()},
              {"files", FilesInDownloadFolder()}};
}

}  // namespace

void RegisterContentsDownloadCommands() {
  engine::AutomationExtensions::Register(
      {"dlc_download",
       R"({"cmd":"dlc_download","language":"ko","id":N}: downloads the listed content of )"
       R"(a language (or one item of it))",
       {"language", "id"},
       Download});
  engine::AutomationExtensions::Register(
      {"dlc",
       R"({"cmd":"dlc"}: running, progress, reason, failures and the files in the download )"
       R"(folder)",
       {},
       State});
}

}  // namespace Lumora::Util
