#pragma once
// Downloads the content files of the content list into "my_app_data/dlc", one language at a
// time or one item at a time, reports the transfer's progress, and tells whether an item
// still needs a (new) download. Beside each content file ("12_KO.mp4") lies an empty
// marker whose name carries the item's version tag ("12_KO_a1b2_.bin"), so an item the
// server changed is recognised by name alone.
//
//   auto* downloader = LumoContentsDownloader::Instance();
//   downloader->onChangeProgressValue = [](float p) { ShowBar(p); };
//   if (downloader->IsDownloadRequestFile(12, LanguageId::Korean))
//     downloader->RunDownloadContents(LanguageId::Korean, 12);
//
// Names made from the server's data are checked before any file is made or removed, and
// must resolve inside the folder.
//
// Promises:
// - Memory: a download streams to a temporary file ("12_KO.mp4.3.tmp") as it arrives; no
//   whole file is ever held in memory, whatever its size.
// - Size: an item whose list record declares more than the settings record's
//   "contentMaxBytes" (or no bytes at all) is not downloaded. An answer that goes past the
//   declared size is cut off at once; one that ends short of it, or short of the length it
//   declared itself, is not stored. Either way the temporary file is removed, an error line
//   says why and the item counts as failed (FailedDownloads()).
// - Markers: a complete download is committed in three steps, each flushed to disk before
//   the next: every marker of the item (and every content file of it under another
//   extension) is removed, the temporary file is renamed to the content's name, and the new
//   marker is written. A process stopped between any two steps leaves no marker at all, and
//   the item then needs a download. Two markers beside one file (left by an older version
//   of the game) are ambiguous: IsDownloadRequestFile removes them with the file and
//   answers true.
// - Temporary files: those left in "dlc" by a stopped run are removed at every start of the
//   game (RemoveLeftoverTemporaryFiles, a start-up hook) and when the downloader is made.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.hpp"
#include "engine/core/routine.hpp"
#include "game/services/patcher/content_file_names.hpp"
#include "game/services/patcher/lumo_dlc_info.hpp"
#include "game/services/platform/language.hpp"
#include "game/services/platform/persistent_singleton.hpp"

namespace Lumora::Util {

class LumoContentsDownloader final : public PersistentSingleton<LumoContentsDownloader> {
 public:
  static constexpr std::string_view kTypeName = "Lumora.Util.LumoContentsDownloader";
  static constexpr const char* downloadFolderName = "dlc";

  // "my_app_data/dlc" once the run's downloader was set up, else empty.
  [[nodiscard]] static std::filesystem::path downloadPath() {
    const LumoContentsDownloader* downloader = Live();
    return downloader ? downloader->downloadPath_ : std::filesystem::path();
  }

  std::vector<std::string> lstExistsFileNames;  // sorted, as found at the last refresh
  std::optional<std::vector<Patcher::LumoDLCInfo>> lstContents;
  engine::RoutineHandle corTotallyDownload;
  std::string strDownloadFaildReason;
  std::string downloadLang;
  std::string downloadFileFormat = ".mp4";
  std::string downloadCheckSumFileFormat = std::string(Patcher::kMarkerExtension);
  std::function<void(float)> onChangeProgressValue;

  void Awake() override;

  // Removes the ".tmp" files in the download folder, which only a stopped run leaves; runs
  // at the start of every game, before any download can begin.
  static void RemoveLeftoverTemporaryFiles();

  // Takes `contents` as the list, makes "dlc" under `downPath` and lists what it holds.
  void SettingDownloadInfo(const std::optional<std::vector<Patcher::LumoDLCInfo>>& contents,
                           const std::filesystem::path& downPath);

  // Every item of the language, one after another in list order; a failed item does not
  // stop the rest.
  void RunDownloadContents(LanguageId contentsLanguage);
  void RunDownloadContents(LanguageId contentsLanguage, std::int32_t nContentsID);
  engine::Routine RunDownloadContetnsAsync(LanguageId contentsLanguage);
  // Uses the list of the last refresh.
  engine::Routine RunDownloadContetnsAsync(LanguageId contentsLanguage, std::int32_t nContentsID);

  // Whether the item needs a (new) download: it has no complete file of the listed tag.
  // Removes the files of an older tag (or an empty file) as it answers true.
  [[nodiscard]] bool IsDownloadRequestFile(std::int32_t nContentsID, LanguageId contentsLanguage);
  // The translated reason of the last refused download, "" when none was refused.
  [[nodiscard]] const std::string& GetDownloadFaildReason() const { return strDownloadFaildReason; }

  // For tools: whether a download routine runs, and the progress values reported since
  // the last request started.
  [[nodiscard]] bool IsDownloading() const { return runningDownloads_ > 0; }
  [[nodiscard]] const std::vector<float>& ReportedProgress() const { return reportedProgress_; }
  // "content 12 (KO): why" for each download that failed since the last request started.
  [[nodiscard]] const std::vector<std::string>& FailedDownloads() const { return failures_; }

 private:
  engine::Routine CorTotallyDownloadProgress();
  engine::Routine CorOnceDownloadProgress(Patcher::LumoDLCInfo contentsInfo);
  engine::Routine CorContentsDownloadProgress(Patcher::LumoDLCInfo contentsInfo);
  engine::Routine CheckDownloadEnv(const Patcher::LumoDLCInfo& contentsInfo, bool& passed);
  // Puts a complete download in place of the item's files (see Markers above), one commit
  // at a time.
  engine::Routine CommitDownload(Patcher::ContentFileNames names, std::filesystem::path temporary,
                                 engine::Done& committed);
  // Runs a copy of `work` on a worker thread and waits for it frame by frame.
  static engine::Routine InBackground(const std::function<engine::Done()>& work,
                                      engine::Done& done);

  [[nodiscard]] std::string GetExistsFileCheckSum(const std::string& originFileName) const;
  [[nodiscard]] bool IsAvailableFile(const std::string& checksum,
                                     const std::string& checkSumExistsFile,
                                     const std::string& fileName) const;
  void DeleteExistsFile(const std::string& originFileName, const std::string& checkSumExistsFile);
  // Removes every marker and every content file of the item but `keep`; false when one
  // could not be removed.
  bool RemoveFilesOf(const std::string& originFileName, const std::string& keep = "");
  void Failed(const Patcher::LumoDLCInfo& record, const std::string& why);

  // The file's path when it resolves directly inside the download folder.
  [[nodiscard]] engine::Outcome<std::filesystem::path> PathInFolder(const std::string& name) const;
  void SetDownloadLanguage(LanguageId contentsLanguage);
  void StartRequest();
  // False when the file is still there.
  bool RemoveFile(const std::string& name);
  void Listed(const std::string& name);
  void Unlisted(const std::string& name);

  std::filesystem::path downloadPath_;
  std::vector<float> reportedProgress_;
  std::vector<std::string> failures_;
  // Commits one at a time: two downloads of one item must not interleave their steps.
  bool committing_ = false;
  // Numbers each download's temporary file, so two downloads of one item at once each
  // write their own.
  std::uint64_t temporaryCount_ = 0;
  // Download routines alive now: a second request runs beside the first, and the handle
  // names only the newest.
  int runningDownloads_ = 0;
};

}  // namespace Lumora::Util
