#pragma once
// One stored server file (the version file or the content list) and the fetch-or-read rule
// around it: online, fetch it and keep the copy; offline, read the copy kept before.
//
//   LumoPatcherLocalFileManager manager(url, folder / versionFileName);
//   if (online) co_await manager.RunLocalFileUpdate(); else manager.ReadLocalFile();
//   Use(manager.GetLocalFileText());
//
// A fetch that fails, or that brings something other than one JSON object (an HTML page
// from a captive network, a body cut short), never replaces the stored copy: the run then
// goes on with the stored copy's text.
#include <filesystem>
#include <string>

#include "engine/core/routine.hpp"

namespace Lumora::Util::Patcher {

class LumoPatcherLocalFileManager {
 public:
  static constexpr const char* versionFileName = "version_data.json";
  static constexpr const char* cdnListFileName = "list_data.json";
  static constexpr const char* localFolderName = "my_app_data";

  // The engine's persistent data folder joined with "my_app_data".
  [[nodiscard]] static std::filesystem::path localFolderPath();

  LumoPatcherLocalFileManager(std::string url, std::filesystem::path localFile);

  [[nodiscard]] const std::string& GetLocalFileText() const { return localFileText; }
  [[nodiscard]] const std::string& GetRequestURL() const { return requestURL; }
  [[nodiscard]] const std::filesystem::path& GetLocalFileInfo() const { return localFileInfo; }

  // The stored file's whole text; a file that does not exist reads as "", and so does one
  // that is not one JSON object, which is first moved aside.
  void ReadLocalFile();
  // Fetches the file and, when the answer is usable, stores it in place of the old copy.
  // The manager must outlive the routine (co_await it).
  engine::Routine RunLocalFileUpdate();

 private:
  // Ends with the fetched text in `fetched`, or "" when the fetch failed (already logged).
  engine::Routine DownloadFileFromWeb(std::string& fetched);
  void StoreLocalFile(const std::string& text) const;
  void SetAsideUnreadableCopy() const;

  std::string localFileText;
  std::string requestURL;
  std::filesystem::path localFileInfo;
};

}  // namespace Lumora::Util::Patcher
