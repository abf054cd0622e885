/*
 * Fetches listed content files over HTTP and keeps each beside an empty marker file whose name
 * holds the version tag. A run copies the list and awaits one item routine after another; an item
 * checks its names, the network and the free space, transfers the body, then writes content and
 * marker on a worker thread. lstExistsFileNames mirrors the folder in sorted order:
 * SettingDownloadInfo rebuilds it, Listed and Unlisted keep it current, and stored tags are read
 * from it. SettingDownloadInfo must run first, since PathInFolder fails while downloadPath_ is
 * empty.
 */
#include "game/services/patcher/lumo_contents_downloader.hpp"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/announced_request.hpp"
#include "engine/net/http_request.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/text/ascii.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"
#include "game/services/platform/term_text.hpp"

namespace Lumora::Util {
namespace {

using engine::Log;
using Patcher::LumoDLCInfo;
namespace fs = std::filesystem;

// What a temporary file of a whole-file write is called; one found at start-up is what an
// interrupted write left.
constexpr std::string_view kTemporarySuffix = ".tmp";

// The answer may exceed the declared size by this much (servers round, headers grow) but
// no more: a server that sends far more than it announced is cut off.
std::size_t DownloadCap(std::uint64_t declaredSize) {
  constexpr std::uint64_t kMargin = 1024 * 1024;
  // A quarter more plus 1 MiB: 4,000,000 declared bytes allow 6,048,576, and a declared size of 0
  // still allows 1,048,576.
  const std::uint64_t cap = declaredSize + declaredSize / 4 + kMargin;
  const std::uint64_t largest = std::numeric_limits<std::size_t>::max() / 2;
  return static_cast<std::size_t>(std::min(cap, largest));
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
class WriteSlot {
 public:
  // Sets the flag without testing it, so the caller must have seen it false first.
  explicit WriteSlot(bool& flag) : flag_(flag) { flag_ = true; }
  ~WriteSlot() { flag_ = false; }
  WriteSlot(const WriteSlot&) = delete;
  WriteSlot& operator=(const WriteSlot&) = delete;

 private:
  bool& flag_;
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

// The order matters: the clean-up walks the names that SettingDownloadInfo has just listed and
// needs the folder path it sets.
void LumoContentsDownloader::Awake() {
  PersistentSingleton::Awake();
  SettingDownloadInfo(Patcher::LumoPatchDataContainer::lstDLCInfo(),
                      Patcher::LumoPatcherLocalFileManager::localFolderPath());
  RemoveLeftoverTemporaryFiles();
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
  // A copy, because RemoveFile erases from lstExistsFileNames while the loop runs.
  const std::vector<std::string> names = lstExistsFileNames;
  for (const std::string& name : names) {
    if (!name.ends_with(kTemporarySuffix)) continue;
    Log::Info("[Download] removing " + name + ", left by a write that did not complete");
    RemoveFile(name);
  }
}

void LumoContentsDownloader::SetDownloadLanguage(LanguageId contentsLanguage) {
  const auto code = LanguageCode::GetCode(contentsLanguage);
  if (!code) Log::Warning("[Download] the language has no code; no content matches it");
  // Records are compared with this text exactly, so a code "ko" becomes "KO" and matches records
  // marked "KO" but not "ko".
  downloadLang = engine::AsciiUpper(code.value_or(""));
}

// Clears what the previous request left. Callers run it just before starting a routine, so a
// request that finds no matching item keeps the earlier progress and reason.
void LumoContentsDownloader::StartRequest() {
  reportedProgress_.clear();
  strDownloadFaildReason.clear();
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
    co_return;
  }
  // Both paths are resolved before the transfer, so a bad marker name cannot surface after the
  // content file was already replaced.
  const auto contentPath = PathInFolder(names.value->contentFile);
  const auto markerPath = PathInFolder(names.value->markerFile);
  if (!contentPath || !markerPath) {
    Log::Error("[Download] " + Describe(contentsInfo) + " refused: " +
               (contentPath ? markerPath.error : contentPath.error) + "; nothing is stored");
    co_return;
  }

  bool passed = false;
  co_await CheckDownloadEnv(contentsInfo, passed);
  if (!passed) co_return;
  // DeleteExistsFile builds the content file's name from this member.
  downloadFileFormat = names.value->extension;

  const std::shared_ptr<engine::HttpRequest> request =
      engine::HttpRequest::GetFile(contentsInfo.downloadURL, DownloadCap(contentsInfo.fileSize));
  const engine::HttpRequest* watched = request.get();
  while (!watched->isDone()) {
    const float progress = watched->progress();
    // Only changes are recorded, while the callback runs on every frame: polls of 0, 0, 0.4, 0.4
    // record 0 and 0.4 but call back four times.
    if (reportedProgress_.empty() || reportedProgress_.back() != progress)
      reportedProgress_.push_back(progress);
    if (onChangeProgressValue) onChangeProgressValue(progress);
    co_await engine::NextFrame();
  }
  // Nothing was written yet, so an earlier content file and its marker stay as they were.
  if (!request->error().empty()) {
    Log::Error("[Error]Download error :" + request->error() + " (" +
               ForLog(contentsInfo.downloadURL) + ")");
    co_return;
  }
  // The loop can end before a poll sees the full value, so 1 is added here. It means the transfer
  // is complete, not that the file is stored.
  if (reportedProgress_.empty() || reportedProgress_.back() != 1.0f)
    reportedProgress_.push_back(1.0f);
  if (onChangeProgressValue) onChangeProgressValue(1.0f);

  engine::Done written;
  // Content goes first, marker second. If the run stops between them, the old marker still names
  // the old tag, say a1b2 against a listed c3d4, and the item is fetched again; the reverse order
  // would mark old content as new.
  co_await WriteInBackground(*contentPath.value, request, request->body(), written);
  if (!written) {
    Log::Error("[Download] " + Describe(contentsInfo) + " could not be stored - " + written.error);
    co_return;
  }
  Listed(names.value->contentFile);
  // The marker's information is all in its name, so there are no bytes and no owner to keep alive.
  co_await WriteInBackground(*markerPath.value, nullptr, {}, written);
  if (!written) {
    Log::Error("[Download] the marker of " + Describe(contentsInfo) + " could not be stored - " +
               written.error);
    co_return;
  }
  Listed(names.value->markerFile);
  // Markers of older tags would otherwise be found first and have the new file removed.
  const std::vector<std::string> listed = lstExistsFileNames;
  for (const std::string& name : listed) {
    const auto marker = Patcher::ParseMarkerName(name);
    if (marker && marker->originFileName == names.value->originFileName &&
        name != names.value->markerFile)
      RemoveFile(name);
  }
  Log::Info("[Download] stored " + names.value->contentFile + " (" +
            std::to_string(request->body().size()) + " bytes, tag " + contentsInfo.checksum + ")");
  co_await engine::NextFrame();
}

engine::Routine LumoContentsDownloader::WriteInBackground(fs::path file,
                                                          std::shared_ptr<const void> owner,
                                                          std::string_view bytes,
                                                          engine::Done& written) {
  // Two downloads of one item must not write the same temporary file at once.
  const bool* busy = &writing_;
  co_await engine::Until([busy] { return !*busy; });
  // Declared before the future and so destroyed after it. A future from std::async waits for its
  // worker when destroyed, so even a stopped routine clears the flag only once the write has
  // ended.
  WriteSlot slot(writing_);
  // `owner` keeps the bytes alive on the worker, even if this routine is stopped.
  std::future<engine::Done> future = std::async(
      std::launch::async,
      [file, owner = std::move(owner), bytes] { return engine::WriteFileDurably(file, bytes); });
  const std::future<engine::Done>* pending = &future;
  // A zero wait only polls, so the frame is never blocked. The async launch policy matters here: a
  // deferred task would never report ready.
  co_await engine::Until([pending] {
    return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  // Also rethrows an exception the worker ended with.
  written = future.get();
}

// Answers from the names in memory, not from the disk.
std::string LumoContentsDownloader::GetExistsFileCheckSum(const std::string& originFileName) const {
  return Patcher::StoredTagOf(lstExistsFileNames, originFileName);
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

// Needs downloadFileFormat set for this item first. "12_KO" with tag "a1b2" removes
// "12_KO_a1b2_.bin", then "12_KO.mp4"; with the marker gone first, an interruption cannot leave a
// marker vouching for a missing file.
void LumoContentsDownloader::DeleteExistsFile(const std::string& originFileName,
                                              const std::string& checkSumExistsFile) {
  if (checkSumExistsFile.empty()) return;
  RemoveFile(originFileName + "_" + checkSumExistsFile + "_" + downloadCheckSumFileFormat);
  RemoveFile(originFileName + downloadFileFormat);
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
      // With no usable names there can be no stored file, so the item counts as still needed; a
      // download request refuses it by the same name check.
      return true;
    }
    downloadFileFormat = names.value->extension;
    const std::string existing = GetExistsFileCheckSum(names.value->originFileName);
    if (!IsAvailableFile(record.checksum, existing, names.value->contentFile)) {
      DeleteExistsFile(names.value->originFileName, existing);
      return true;
    }
  }
  // Reached when the matching records are up to date, and also when the item is not listed at all.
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

void LumoContentsDownloader::RemoveFile(const std::string& name) {
  const auto path = PathInFolder(name);
  if (!path) {
    Log::Error("[Download] not removing " + name + ": " + path.error);
    return;
  }
  std::error_code error;
  // A file already gone returns false without an error, so its name is still taken off the list
  // below; after a real error the name stays listed.
  if (fs::remove(*path.value, error)) Log::Info("[Download] removed " + name);
  if (error) {
    Log::Warning("[Exception] cannot remove " + path.value->string() + " - " + error.message());
    return;
  }
  Unlisted(name);
}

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
