#include "game/parents/child_data.hpp"

#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/prefs/prefs.hpp"

namespace fs = std::filesystem;
using engine::Log;

namespace ChildData {
namespace {

constexpr const char* kJournal = "erase-child-data.pending";
constexpr const char* kMovedAlbum = "album.erasing";

// Moves the album aside in one rename, so that it is either all there or all gone; a folder
// left by a run that died before deleting it would block the rename and goes first. An
// error only when the album is there and cannot be moved.
std::error_code MoveAlbumAside(const fs::path& dataFolder) {
  std::error_code error;
  const fs::path album = dataFolder / kAlbumFolder;
  const fs::path moved = dataFolder / kMovedAlbum;
  if (!fs::exists(album, error)) return {};
  if (fs::exists(moved, error)) fs::remove_all(moved, error);
  fs::rename(album, moved, error);
  return error;
}

// The steps after the point of no return; each may run again after a kill.
engine::Done Finish(const fs::path& dataFolder) {
  std::error_code error = MoveAlbumAside(dataFolder);
  if (error) return engine::Done::Failed("the album cannot be moved aside: " + error.message());
  const fs::path moved = dataFolder / kMovedAlbum;

  engine::PreferenceStore* store = engine::Prefs::store();
  if (!store) return engine::Done::Failed("no preference store");
  // Key by key, the agreement never touched, so no write the store makes meanwhile can
  // lose it.
  for (const auto& [key, value] : store->Snapshot())
    if (key != kKeptPreference) store->DeleteKey(key);
  if (!store->Save()) return engine::Done::Failed("the preferences cannot be written");

  fs::remove_all(moved, error);
  if (error)
    Log::Warning("ChildData: the moved album stays until the next start: " + error.message());
  fs::remove(dataFolder / kJournal, error);
  if (error) return engine::Done::Failed("the journal cannot be removed: " + error.message());
  return engine::Done::Success();
}

}  // namespace

engine::Done Erase(const fs::path& dataFolder) {
  if (dataFolder.empty()) return engine::Done::Failed("no data folder");
  if (engine::Done written = engine::WriteFileDurably(dataFolder / kJournal, "erase\n"); !written) {
    Log::Error("ChildData: nothing was deleted, the journal cannot be written: " + written.error);
    return written;
  }
  // Until the album has moved, nothing is changed: a failure here leaves all of it.
  if (std::error_code error = MoveAlbumAside(dataFolder)) {
    Log::Error("ChildData: nothing was deleted, the album cannot be moved aside: " +
               error.message());
    fs::remove(dataFolder / kJournal, error);
    return engine::Done::Failed("the album cannot be moved aside");
  }
  engine::Done done = Finish(dataFolder);
  if (done)
    Log::Info("ChildData: the album, the progress and the preferences are deleted");
  else
    Log::Error("ChildData: the erase stopped (" + done.error +
               "); it is finished at the next start");
  return done;
}

bool FinishInterruptedErase(const fs::path& dataFolder) {
  std::error_code error;
  if (dataFolder.empty() || !fs::exists(dataFolder / kJournal, error)) {
    // Pictures moved aside by an erase whose journal is already gone.
    if (!dataFolder.empty() && fs::exists(dataFolder / kMovedAlbum, error))
      fs::remove_all(dataFolder / kMovedAlbum, error);
    return false;
  }
  Log::Warning("ChildData: an erase of the child's data was interrupted; finishing it");
  if (engine::Done done = Finish(dataFolder); !done)
    Log::Error("ChildData: the interrupted erase cannot be finished yet: " + done.error);
  return true;
}

}  // namespace ChildData
