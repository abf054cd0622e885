#include "game/services/patcher/lumo_contents_downloader.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <optional>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/announced_request.hpp"
#include "engine/net/http_request.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/text/ascii.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/app/lumo_setting_app_infomation.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/term_text.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;
using Patcher::LumoDLCInfo;
namespace fs = std::filesystem;

constexpr std::string_view kTemporarySuffix = Patcher::kTemporaryExtension;

// Why a record's declared size cannot be downloaded, or nullopt when it can.
std::optional<std::string> SizeProblem(std::uint64_t declared, std::uint64_t ceiling) {
  if (declared == 0) return "the list declares no size for it";
  if (declared > ceiling)
    return "the list declares " + std::to_string(declared) + " bytes, more than the " +
           std::to_string(ceiling) + " a content file may have (contentMaxBytes)";
  return std::nullopt;
}

// The language is server text, so at most 16 bytes of it are shown and anything outside printable
// ASCII becomes "?"; "KO" followed by a line break gives "content 12 (KO?)" and cannot split the
// log line.
std::string Describe(const LumoDLCInfo& record) {
  std::string language;
  for (const char c : record.contentsLanguage.substr(0, 16))
    language += (c >= 0x20 && c < 0x7f) ? c : '?';
  return "content " + std::to_string(record.nID) + " (" + language + ")";
}

// Drops the query and fragment, which may carry access parameters. With neither present,
// find_first_of returns npos and the whole address is kept.
std::string ForLog(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// Clears the flag however the routine that set it ends, stopped with its host included.
class CommitSlot {
 public:
  explicit CommitSlot(bool& flag) : flag_(flag) { flag_ = true; }
  ~CommitSlot() { flag_ = false; }
  CommitSlot(const CommitSlot&) = delete;
  CommitSlot& operator=(const CommitSlot&) = delete;

 private:
  bool& flag_;
};

// A download's request and temporary file, for as long as the download routine holds them:
// a routine stopped (its host destroyed) aborts the transfer, and a temporary file that was
// not committed is removed.
class DownloadInFlight {
 public:
  DownloadInFlight(std::shared_ptr<engine::HttpRequest> request, fs::path temporary)
      : request_(std::move(request)), temporary_(std::move(temporary)) {}
  ~DownloadInFlight() {
    if (!request_->isDone()) request_->Abort();
    if (!committed_) {
      std::error_code ignored;
      fs::remove(temporary_, ignored);
    }
  }
  DownloadInFlight(const DownloadInFlight&) = delete;
  DownloadInFlight& operator=(const DownloadInFlight&) = delete;

  [[nodiscard]] const engine::HttpRequest& request() const { return *request_; }
  void Committed() { committed_ = true; }

 private:
  std::shared_ptr<engine::HttpRequest> request_;
  fs::path temporary_;
  bool committed_ = false;
};

// Counts a download routine as running for as long as it lives, stopped or not.
class RunningDownload {
 public:
  explicit RunningDownload(int& count) : count_(count) { ++count_; }
  ~RunningDownload() { --count_; }
  RunningDownload(const RunningDownload&) = delete;
  RunningDownload& operator=(const RunningDownload&) = delete;

 private:
  int& count_;
};

}  // namespace

void LumoContentsDownloader::Awake() {
  PersistentSingleton::Awake();
  // Before the first listing: no download of this run can have begun yet.
  RemoveLeftoverTemporaryFiles();
  SettingDownloadInfo(Patcher::LumoPatchDataContainer::lstDLCInfo(),
                      Patcher::LumoPatcherLocalFileManager::localFolderPath());
}

void LumoContentsDownloader::SettingDownloadInfo(
    const std::optional<std::vector<LumoDLCInfo>>& contents, const fs::path& downPath) {
  lstContents = contents;
  // PathInFolder takes the parent of this path to rebuild the expected folder, so "dlc" must stay
  // its last part.
  downloadPath_ = downPath / downloadFolderName;
  std::error_code error;
  fs::create_directories(downloadPath_, error);
  if (error)
    Log::Error("[Exception] cannot create the download folder " + downloadPath_.string() + " - " +
               error.message());
  lstExistsFileNames.clear();
  // A failed type check on one entry only skips that entry, because a successful increment clears
  // the error again. A failure to open or advance ends the loop and is logged below, leaving the
  // names found so far.
  for (fs::directory_iterator it(downloadPath_, error), end; !error && it != end;
       it.increment(error)) {
    if (it->is_regular_file(error)) lstExistsFileNames.push_back(it->path().filename().string());
  }
  if (error)
    Log::Warning("[Exception] cannot list the download folder " + downloadPath_.string() + " - " +
                 error.message());
  // Directory order is unspecified, and Listed searches with lower_bound, which needs sorted
  // names.
  std::sort(lstExistsFileNames.begin(), lstExistsFileNames.end());
}

void LumoContentsDownloader::RemoveLeftoverTemporaryFiles() {
  const fs::path folder =
      Patcher::LumoPatcherLocalFileManager::localFolderPath() / downloadFolderName;
  std::error_code error;
  // Anything but a folder; a link is removed itself, never followed.
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.ends_with(kTemporarySuffix) &&
        it->symlink_status(error).type() != fs::file_type::directory)
      leftovers.push_back(it->path());
  }
  for (const fs::path& file : leftovers) {
    std::error_code removeError;
    fs::remove(file, removeError);
    if (removeError)
      Log::Warning("[Exception] cannot remove " + file.string() + " - " + removeError.message());
    else
      Log::Info("[Download] removed " + file.filename().string() +
                ", left by a download or write that did not complete");
  }
}

void LumoContentsDownloader::SetDownloadLanguage(LanguageId contentsLanguage) {
  const auto code = LanguageCode::GetCode(contentsLanguage);
  if (!code) Log::Warning("[Download] the language has no code; no content matches it");
  // Records are compared with this text exactly, so a code "ko" becomes "KO" and matches records
  // marked "KO" but not "ko".
  downloadLang = engine::AsciiUpper(code.value_or(""));
}

void LumoContentsDownloader::StartRequest() {
  reportedProgress_.clear();
  failures_.clear();
  strDownloadFaildReason.clear();
}

void LumoContentsDownloader::Failed(const LumoDLCInfo& record, const std::string& why) {
  failures_.push_back(Describe(record) + ": " + why);
}

void LumoContentsDownloader::RunDownloadContents(LanguageId contentsLanguage) {
  if (!lstContents || lstContents->empty()) {
    Log::Info("Empty download list");
    return;
  }
  SetDownloadLanguage(contentsLanguage);
  // Refreshed before the routine starts, because the routine works on the copy of the list it
  // takes at its beginning.
  SettingDownloadInfo(Patcher::LumoPatchDataContainer::lstDLCInfo(),
                      Patcher::LumoPatcherLocalFileManager::localFolderPath());
  StartRequest();
  corTotallyDownload = StartRoutine(CorTotallyDownloadProgress());
}

void LumoContentsDownloader::RunDownloadContents(LanguageId contentsLanguage,
                                                 std::int32_t nContentsID) {
  SetDownloadLanguage(contentsLanguage);
  SettingDownloadInfo(Patcher::LumoPatchDataContainer::lstDLCInfo(),
                      Patcher::LumoPatcherLocalFileManager::localFolderPath());
  if (!lstContents) return;
  for (const LumoDLCInfo& record : *lstContents) {
    if (record.nID != nContentsID || record.contentsLanguage != downloadLang) continue;
    StartRequest();
    // The routine takes the record by value; a reference into lstContents would dangle once a
    // refresh replaces the list during the transfer.
    corTotallyDownload = StartRoutine(CorOnceDownloadProgress(record));
    return;
  }
  Log::Info("[Download] no content " + std::to_string(nContentsID) + " in " + downloadLang +
            " is listed");
}

engine::Routine LumoContentsDownloader::RunDownloadContetnsAsync(LanguageId contentsLanguage) {
  SetDownloadLanguage(contentsLanguage);
  SettingDownloadInfo(Patcher::LumoPatchDataContainer::lstDLCInfo(),
                      Patcher::LumoPatcherLocalFileManager::localFolderPath());
  StartRequest();
  corTotallyDownload = StartRoutine(CorTotallyDownloadProgress());
  co_await corTotallyDownload;
  corTotallyDownload.reset();
}

engine::Routine LumoContentsDownloader::RunDownloadContetnsAsync(LanguageId contentsLanguage,
                                                                 std::int32_t nContentsID) {
  SetDownloadLanguage(contentsLanguage);
  // Copied out of the list so that the loop's reference is not needed after it.
  std::optional<LumoDLCInfo> match;
  if (lstContents) {
    for (const LumoDLCInfo& record : *lstContents) {
      if (record.nID == nContentsID && record.contentsLanguage == downloadLang) {
        match = record;
        break;
      }
    }
  }
  if (match) {
    StartRequest();
    corTotallyDownload = StartRoutine(CorOnceDownloadProgress(*match));
    co_await corTotallyDownload;
  }
  corTotallyDownload.reset();
}

engine::Routine LumoContentsDownloader::CorTotallyDownloadProgress() {
  // The list as it was when the request started, whatever a refresh does meanwhile.
  const std::vector<LumoDLCInfo> contents = lstContents.value_or(std::vector<LumoDLCInfo>{});
  // IsDownloadRequestFile and later requests overwrite downloadLang, so the run keeps its own copy
  // to stay with one language to the end.
  const std::string language = downloadLang;
  // Tools waiting for the network to go quiet wait for the whole run, writes included.
  const engine::AnnouncedRequest underWay;
  const RunningDownload running(runningDownloads_);
  for (const LumoDLCInfo& record : contents) {
    if (record.contentsLanguage != language) continue;
    // Awaiting each item keeps the transfers of a run sequential. A refused or failed item simply
    // returns, which is why the loop goes on to the next.
    co_await StartRoutine(CorContentsDownloadProgress(record));
  }
  corTotallyDownload.reset();
}

engine::Routine LumoContentsDownloader::CorOnceDownloadProgress(LumoDLCInfo contentsInfo) {
  const engine::AnnouncedRequest underWay;
  const RunningDownload running(runningDownloads_);
  co_await StartRoutine(CorContentsDownloadProgress(std::move(contentsInfo)));
  corTotallyDownload.reset();
}

// Both references point into the awaiting routine's frame, which stays alive while it waits. The
// result is derived from the reason text, so that text has to be cleared first.
engine::Routine LumoContentsDownloader::CheckDownloadEnv(const LumoDLCInfo& contentsInfo,
                                                         bool& passed) {
  strDownloadFaildReason.clear();
  bool online = false;
  co_await Patcher::LumoPatcherModule::IsEnableInternet(online);
  if (!online) {
    strDownloadFaildReason = TermText::Get("network_not_connected");
  } else {
    // The storage check goes through the application object, so the routine waits until one is
    // set.
    co_await engine::Until([] { return LumoApplication::Instance()->application != nullptr; });
    bool room = false;
    // The storage call takes a signed size. A larger value would turn negative in the cast, so it
    // skips the call and is refused as not fitting.
    if (contentsInfo.fileSize <= static_cast<std::uint64_t>(INT64_MAX)) {
      try {
        // An exception leaves room false: unknown free space counts as too little.
        room = LumoApplication::Instance()->application->CheckAvailableStorageSpace(
            static_cast<std::int64_t>(contentsInfo.fileSize));
      } catch (const std::exception& failure) {
        Log::Error(std::string("[Exception] the free storage could not be read - ") +
                   failure.what());
      }
    }
    if (!room) strDownloadFaildReason = TermText::Get("external_storage_exceed_for_download");
  }
  if (!strDownloadFaildReason.empty())
    Log::Info("[Download] " + Describe(contentsInfo) +
              " not downloaded: " + strDownloadFaildReason);
  passed = strDownloadFaildReason.empty();
}

engine::Routine LumoContentsDownloader::CorContentsDownloadProgress(LumoDLCInfo contentsInfo) {
  // Every name is checked before the network or the disk is asked for anything.
  const auto names = Patcher::ContentFileNamesFor(contentsInfo);
  if (!names) {
    Log::Error("[Download] " + Describe(contentsInfo) + " refused: " + names.error +
               "; nothing is stored");
    Failed(contentsInfo, names.error);
    co_return;
  }
  const std::string temporaryName = names.value->contentFile + "." +
                                    std::to_string(++temporaryCount_) +
                                    std::string(kTemporarySuffix);
  const auto contentPath = PathInFolder(names.value->contentFile);
  const auto markerPath = PathInFolder(names.value->markerFile);
  const auto temporaryPath = PathInFolder(temporaryName);
  for (const auto* path : {&contentPath, &markerPath, &temporaryPath}) {
    if (*path) continue;
    Log::Error("[Download] " + Describe(contentsInfo) + " refused: " + path->error +
               "; nothing is stored");
    Failed(contentsInfo, path->error);
    co_return;
  }

  bool passed = false;
  co_await CheckDownloadEnv(contentsInfo, passed);
  if (!passed) co_return;
  // After the checks of the device, whose translated reasons the player is shown first.
  const std::uint64_t ceiling = EngineEditor::LumoSettingAppInfomation::Instance()->contentMaxBytes;
  if (const auto problem = SizeProblem(contentsInfo.fileSize, ceiling)) {
    Log::Error("[Download] " + Describe(contentsInfo) + " refused: " + *problem +
               "; nothing is stored");
    Failed(contentsInfo, *problem);
    co_return;
  }
  downloadFileFormat = names.value->extension;

  // One byte past the declared size is already too many: the transfer stops there.
  DownloadInFlight download(
      engine::HttpRequest::GetFile(contentsInfo.downloadURL, *temporaryPath.value,
                                   contentsInfo.fileSize),
      *temporaryPath.value);
  const engine::HttpRequest& request = download.request();
  while (!request.isDone()) {
    const float progress = request.progress();
    if (reportedProgress_.empty() || reportedProgress_.back() != progress)
      reportedProgress_.push_back(progress);
    if (onChangeProgressValue) onChangeProgressValue(progress);
    co_await engine::NextFrame();
  }
  std::string error = request.error();
  if (error.empty() && request.bytesReceived() != contentsInfo.fileSize)
    error = "the answer has " + std::to_string(request.bytesReceived()) +
            " bytes where the list declares " + std::to_string(contentsInfo.fileSize);
  if (!error.empty()) {
    // The address follows the error: with a language's whole list downloading, the error
    // alone does not say which file failed. A routine here yields no values, so the failure
    // is kept where callers read it (FailedDownloads) instead of a "download_error" value.
    Log::Error("[Error]Download error :" + error + " (" + ForLog(contentsInfo.downloadURL) +
               "); nothing is stored");
    Failed(contentsInfo, error);
    co_return;
  }
  // The loop's last report is from the frame before the transfer ended; without this one a
  // progress bar would stop short of full on every file.
  if (reportedProgress_.empty() || reportedProgress_.back() != 1.0f)
    reportedProgress_.push_back(1.0f);
  if (onChangeProgressValue) onChangeProgressValue(1.0f);

  engine::Done committed;
  co_await CommitDownload(*names.value, *temporaryPath.value, committed);
  if (!committed) {
    Log::Error("[Download] " + Describe(contentsInfo) + " could not be stored - " +
               committed.error);
    Failed(contentsInfo, committed.error);
    co_return;
  }
  download.Committed();
  Log::Info("[Download] stored " + names.value->contentFile + " (" +
            std::to_string(request.bytesReceived()) + " bytes, tag " + contentsInfo.checksum + ")");
  co_await engine::NextFrame();
}

engine::Routine LumoContentsDownloader::CommitDownload(Patcher::ContentFileNames names,
                                                       fs::path temporary,
                                                       engine::Done& committed) {
  const bool* busy = &committing_;
  co_await engine::Until([busy] { return !*busy; });
  const CommitSlot slot(committing_);
  const fs::path& folder = downloadPath_;
  // Markers first: whatever happens after this, no marker speaks for a file it does not
  // describe.
  if (!RemoveFilesOf(names.originFileName, names.contentFile)) {
    committed = engine::Done::Failed("the item's older files could not be removed");
    co_return;
  }
  // Named, not temporaries of the co_await expressions: the compiler destroys those twice.
  const fs::path content = folder / names.contentFile;
  const std::function<engine::Done()> rename = [temporary, content] {
    return engine::CommitFileDurably(temporary, content);
  };
  co_await InBackground(rename, committed);
  if (!committed) co_return;
  Listed(names.contentFile);
  const fs::path marker = folder / names.markerFile;
  const std::function<engine::Done()> writeMarker = [marker] {
    return engine::WriteFileDurably(marker, {});
  };
  co_await InBackground(writeMarker, committed);
  if (!committed) {
    committed.error = "its marker could not be written - " + committed.error;
    co_return;
  }
  Listed(names.markerFile);
}

engine::Routine LumoContentsDownloader::InBackground(const std::function<engine::Done()>& work,
                                                     engine::Done& done) {
  // The worker has its own copy of `work`, whatever becomes of the caller.
  std::future<engine::Done> future = std::async(std::launch::async, work);
  const std::future<engine::Done>* pending = &future;
  co_await engine::Until([pending] {
    return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  done = future.get();
}

std::string LumoContentsDownloader::GetExistsFileCheckSum(const std::string& originFileName) const {
  const std::vector<std::string> tags = Patcher::StoredTagsOf(lstExistsFileNames, originFileName);
  return tags.size() == 1 ? tags.front() : "";
}

bool LumoContentsDownloader::IsAvailableFile(const std::string& checksum,
                                             const std::string& checkSumExistsFile,
                                             const std::string& fileName) const {
  const auto path = PathInFolder(fileName);
  if (!path) return false;
  std::error_code error;
  const auto size = fs::file_size(*path.value, error);
  // A marker without its content file (removed by hand, or by a cleaner) is no download.
  if (error || size == 0) return false;
  return checksum == checkSumExistsFile;
}

void LumoContentsDownloader::DeleteExistsFile(const std::string& originFileName,
                                              const std::string& checkSumExistsFile) {
  if (checkSumExistsFile.empty()) return;
  // The content file under any extension: the item's URL may have changed with its tag.
  RemoveFilesOf(originFileName);
}

bool LumoContentsDownloader::RemoveFilesOf(const std::string& originFileName,
                                           const std::string& keep) {
  // The folder as it is now, not as at the last refresh: nothing of the item may stay.
  std::vector<std::string> present;
  std::error_code error;
  for (fs::directory_iterator it(downloadPath_, error), end; !error && it != end;
       it.increment(error))
    present.push_back(it->path().filename().string());
  if (error) {
    Log::Warning("[Exception] cannot list the download folder " + downloadPath_.string() + " - " +
                 error.message());
    return false;
  }
  bool removed = true;
  for (const std::string& name : present) {
    if (name == keep) continue;
    const auto marker = Patcher::ParseMarkerName(name);
    const bool ofItem = (marker && marker->originFileName == originFileName) ||
                        Patcher::IsContentFileOf(name, originFileName);
    if (!ofItem) continue;
    removed = RemoveFile(name) && removed;
  }
  return removed;
}

bool LumoContentsDownloader::IsDownloadRequestFile(std::int32_t nContentsID,
                                                   LanguageId contentsLanguage) {
  SetDownloadLanguage(contentsLanguage);
  if (!lstContents) return false;
  for (const LumoDLCInfo& record : *lstContents) {
    if (record.nID != nContentsID || record.contentsLanguage != downloadLang) continue;
    const auto names = Patcher::ContentFileNamesFor(record);
    if (!names) {
      Log::Error("[Download] " + Describe(record) + " cannot be stored: " + names.error);
      return true;
    }
    downloadFileFormat = names.value->extension;
    if (Patcher::StoredTagsOf(lstExistsFileNames, names.value->originFileName).size() > 1) {
      Log::Warning("[Download] " + Describe(record) +
                   " has more than one marker; its files are removed and it is downloaded again");
      RemoveFilesOf(names.value->originFileName);
      return true;
    }
    const std::string existing = GetExistsFileCheckSum(names.value->originFileName);
    if (!IsAvailableFile(record.checksum, existing, names.value->contentFile)) {
      DeleteExistsFile(names.value->originFileName, existing);
      return true;
    }
  }
  return false;
}

engine::Outcome<fs::path> LumoContentsDownloader::PathInFolder(const std::string& name) const {
  using Result = engine::Outcome<fs::path>;
  if (downloadPath_.empty()) return Result::Failed("no download folder is set up");
  std::error_code error;
  // weakly_canonical resolves links and ".." but accepts a last part that does not exist yet, as
  // with a file about to be written.
  const fs::path folder = fs::weakly_canonical(downloadPath_, error);
  if (error) return Result::Failed("the download folder cannot be resolved - " + error.message());
  const fs::path file = fs::weakly_canonical(downloadPath_ / name, error);
  if (error) return Result::Failed("\"" + name + "\" cannot be resolved - " + error.message());
  // The folder itself must be the one under the app's data, not a link to elsewhere.
  const fs::path expected =
      fs::weakly_canonical(downloadPath_.parent_path(), error) / downloadFolderName;
  // "../x.mp4" and "sub/x.mp4" fail the parent test. A link to another file within the folder
  // passes that test but resolves to a different file name, so the last test refuses it.
  if (error || folder != expected || file.parent_path() != folder ||
      file.filename() != fs::path(name))
    return Result::Failed("\"" + name + "\" does not resolve inside the download folder");
  return {file, {}};
}

bool LumoContentsDownloader::RemoveFile(const std::string& name) {
  const auto path = PathInFolder(name);
  if (!path) {
    Log::Error("[Download] not removing " + name + ": " + path.error);
    return false;
  }
  std::error_code error;
  if (fs::remove(*path.value, error)) Log::Info("[Download] removed " + name);
  if (error) {
    Log::Warning("[Exception] cannot remove " + path.value->string() + " - " + error.message());
    return false;
  }
  Unlisted(name);
  return true;
}

// The list of files is kept as downloads and removals change the folder: it is what the
// marker look-ups read, and a list left as it was before a download would take the new
// file for a missing one and the old marker for the current one.
void LumoContentsDownloader::Listed(const std::string& name) {
  // Inserting at the lower bound keeps the order without a new sort, and a name already there is
  // not added twice.
  const auto at = std::lower_bound(lstExistsFileNames.begin(), lstExistsFileNames.end(), name);
  if (at == lstExistsFileNames.end() || *at != name) lstExistsFileNames.insert(at, name);
}

void LumoContentsDownloader::Unlisted(const std::string& name) {
  std::erase(lstExistsFileNames, name);
}

}  // namespace Lumora::Util
