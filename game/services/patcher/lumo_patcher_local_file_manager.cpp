/*
 * Keeps one server file in two places, on disk and as text in memory. RunLocalFileUpdate downloads
 * the text, checks it, then either adopts and stores it or falls back to ReadLocalFile, so
 * localFileText is set on every path. Failures handled here are logged and end as stored or empty
 * text, so GetLocalFileText is meant to be read only after one of the two has finished.
 */
#include "game/services/patcher/lumo_patcher_local_file_manager.hpp"

#include <memory>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/durable_file.hpp"
#include "game/services/patcher/patch_data_format.hpp"
#include "game/services/patcher/patcher_services.hpp"

namespace Lumora::Util::Patcher {

std::filesystem::path LumoPatcherLocalFileManager::localFolderPath() {
  return engine::Platform::dataFolder() / localFolderName;
}

LumoPatcherLocalFileManager::LumoPatcherLocalFileManager(std::string url,
                                                         std::filesystem::path localFile)
    : requestURL(std::move(url)), localFileInfo(std::move(localFile)) {}

void LumoPatcherLocalFileManager::ReadLocalFile() {
  engine::FileRead read = engine::ReadWholeFile(localFileInfo);
  switch (read.status) {
    case engine::FileRead::Status::Read:
      // The stored bytes pass the same test as a fetched answer: a file holding [1] is valid JSON
      // but not an object, so it is set aside and read as empty.
      if (IsJsonObjectText(read.bytes)) {
        localFileText = std::move(read.bytes);
      } else {
        SetAsideUnreadableCopy();
        localFileText.clear();
      }
      return;
    case engine::FileRead::Status::Missing:
      engine::Log::Info("[Patcher] no stored copy of " + localFileInfo.filename().string() +
                        ", reading it as empty");
      localFileText.clear();
      return;
    // The file stays where it is, because a failed read says nothing about its content and a later
    // start may still read it.
    case engine::FileRead::Status::Failed:
      engine::Log::Warning("[Exception] cannot read " + localFileInfo.string() + " - " +
                           read.error);
      localFileText.clear();
      return;
  }
}

void LumoPatcherLocalFileManager::SetAsideUnreadableCopy() const {
  // Kept out of the way, so that one bad copy does not spoil every later start; the copy
  // is kept rather than deleted for whoever looks into the failure.
  const auto aside = engine::MoveFileAside(localFileInfo, "unreadable");
  engine::Log::Warning("[Exception] the stored " + localFileInfo.filename().string() +
                       " is not one JSON object; " +
                       (aside ? "moved it to " + aside.value->filename().string()
                              : "it could not be moved aside - " + aside.error) +
                       ", reading it as empty");
}

engine::Routine LumoPatcherLocalFileManager::RunLocalFileUpdate() {
  std::string fetched;
  co_await DownloadFileFromWeb(fetched);
  // Empty stands for a failed request and for an empty answer alike; DownloadFileFromWeb has
  // logged either case, so nothing is logged again here.
  if (fetched.empty()) {
    ReadLocalFile();
    co_return;
  }
  if (!IsJsonObjectText(fetched)) {
    engine::Log::Warning("[Exception] " + requestURL + " answered " +
                         std::to_string(fetched.size()) +
                         " bytes that are not one JSON object; keeping the stored copy");
    ReadLocalFile();
    co_return;
  }
  // Memory comes before disk: when storing fails, this run still works with the fetched text.
  // After the move `fetched` must not be used, hence localFileText goes to StoreLocalFile.
  localFileText = std::move(fetched);
  StoreLocalFile(localFileText);
}

engine::Routine LumoPatcherLocalFileManager::DownloadFileFromWeb(std::string& fetched) {
  // Cleared first, so each exit without a body leaves the "" that RunLocalFileUpdate tests for.
  fetched.clear();
  // No address is a request that cannot be made: reported as a failed one, without asking
  // the network for nothing.
  if (requestURL.empty()) {
    services::SendEvent("patcher_error",
                        AnalyticsParams{{"msg", "onFileReceived:HTTPRequestCallNone"}});
    engine::Log::Warning("[Exception] Network error while request version file - no URL given");
    co_return;
  }
  // The local shared pointer keeps the request alive while the routine is suspended and its error
  // and body are read afterwards.
  const std::shared_ptr<engine::HttpRequest> request = engine::HttpRequest::Get(requestURL);
  co_await engine::UntilDone(request);
  if (request->error().empty()) {
    fetched = request->body();
    if (fetched.empty()) {
      engine::Log::Warning("[Exception] " + requestURL + " answered an empty body");
    }
    co_return;
  }
  services::SendEvent("patcher_error",
                      AnalyticsParams{{"msg", "onFileReceived:HTTPRequestCallNone"}});
  engine::Log::Warning("[Exception] Network error while request version file - " +
                       request->error());
}

void LumoPatcherLocalFileManager::StoreLocalFile(const std::string& text) const {
  const engine::Done stored = engine::WriteFileDurably(localFileInfo, text);
  if (stored) return;
  engine::Log::Warning("[Exception] cannot store " + localFileInfo.string() + " - " + stored.error);
}

}  // namespace Lumora::Util::Patcher
