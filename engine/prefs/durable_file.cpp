/*
 * Reads whole files and replaces or sets them aside so that the result survives a crash or power
 * loss. A replacement goes through a temporary file: its bytes are flushed, it is renamed over the
 * target, and the folder is flushed so that the new name lasts as well. Files set aside get a name
 * with a label and a time, and the two ways of doing so share one search for a free name. The
 * helpers report failure through a bool and an error text or errno, which the public functions
 * turn into Done or Outcome.
 */
#include "engine/prefs/durable_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <functional>
#include <system_error>

#include "engine/core/log.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string ErrnoText(int error) { return std::generic_category().message(error); }

fs::path FolderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  // A bare name such as "save.dat" has an empty parent path, which open() would refuse; "." names
  // the same folder.
  return folder.empty() ? fs::path(".") : folder;
}

// A rename or a new file is only durable once the folder entry itself reaches the disk.
bool SyncFolder(const fs::path& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open folder '" + folder.string() + "': " + ErrnoText(errno);
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  // Kept before close(), which may set errno itself and hide why the flush failed.
  const int syncError = errno;
  ::close(fd);
  if (!synced) error = "cannot flush folder '" + folder.string() + "': " + ErrnoText(syncError);
  return synced;
}

bool EnsureFolder(const fs::path& folder, std::string& error) {
  std::error_code ec;
  const bool created = fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create folder '" + folder.string() + "': " + ec.message();
    return false;
  }
  // create_directories gives true only when it made a folder, so one that was already there costs
  // no flush of its parent.
  return !created || SyncFolder(FolderOf(folder), error);
}

// A leftover temporary file (from a write cut short) is removed, never written through: it
// may be a link someone planted to have the write land elsewhere.
bool RemoveStaleTemporary(const fs::path& file, std::string& error) {
  struct stat info {};
  // lstat describes a link itself rather than its target, so a link left at this name is noticed
  // even when it points nowhere.
  if (::lstat(file.c_str(), &info) != 0) {
    if (errno == ENOENT) return true;
    error = "cannot look at '" + file.string() + "': " + ErrnoText(errno);
    return false;
  }
  if (!S_ISREG(info.st_mode))
    Log::Warning("'" + file.string() + "' was in the way and is not a plain file; removed it");
  // unlink removes a link and leaves its target alone. ENOENT here means the entry went away after
  // the look above, which is the result wanted.
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
    error = "cannot remove the stale '" + file.string() + "': " + ErrnoText(errno);
    return false;
  }
  return true;
}

// write() may take only part of the bytes: if it takes 6 of 10, the view shrinks to the last 4 and
// the loop goes on. A call interrupted by a signal before it wrote anything is repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Writes `bytes`, flushes them to the disk and closes `fd`; on failure `failure` is the
// errno of the first step that failed.
bool WriteSyncClose(int fd, std::string_view bytes, int& failure) {
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // Read straight after the step that may have failed, before close() can change errno. The value
  // means something only when the function returns false.
  failure = errno;
  // close() can report a write error too, so its failure counts, but it does not replace the
  // reason of an earlier one.
  if (::close(fd) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  return ok;
}

bool WriteAndSync(const fs::path& file, std::string_view bytes, std::string& error) {
  if (!RemoveStaleTemporary(file, error)) return false;
  // Exclusive: whatever appears at this name between the removal and now is refused.
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = "cannot create '" + file.string() + "': " + ErrnoText(errno);
    return false;
  }
  int failure = 0;
  // The descriptor is closed by this call whether or not it succeeds, so only the half-written
  // file remains to be removed.
  if (!WriteSyncClose(fd, bytes, failure)) {
    error = "cannot write '" + file.string() + "': " + ErrnoText(failure);
    ::unlink(file.c_str());
    return false;
  }
  return true;
}

std::string LocalTimestamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  char text[32];
  const std::size_t length = std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return std::string(text, length);
}

}  // namespace

// Keeps "there is no file" apart from "the file cannot be read": in the first case the result
// comes back as constructed, with no error text. An empty file counts as Read, with no bytes.
FileRead ReadWholeFile(const fs::path& file) {
  FileRead result;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // ENOTDIR: a folder on the way is missing too, so there is no file either.
    if (errno != ENOENT && errno != ENOTDIR) {
      result.status = FileRead::Status::Failed;
      result.error = "cannot open: " + ErrnoText(errno);
    }
    return result;
  }
  char buffer[16384];
  while (true) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got > 0) {
      result.bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      result.status = FileRead::Status::Read;
      break;
    } else if (errno != EINTR) {
      result.status = FileRead::Status::Failed;
      // Bytes read before the error stay in the result, so a caller must look at the status before
      // using them.
      result.error = "cannot read: " + ErrnoText(errno);
      break;
    }
  }
  ::close(fd);
  return result;
}

Done WriteFileDurably(const fs::path& file, std::string_view bytes) {
  std::string error;
  const fs::path folder = FolderOf(file);
  if (!EnsureFolder(folder, error)) return Done::Failed(std::move(error));
  fs::path temporary = file;
  // "save.dat" is written as "save.dat.tmp" in the same folder, because rename() cannot move a
  // file to another file system.
  temporary += ".tmp";
  if (!WriteAndSync(temporary, bytes, error)) return Done::Failed(std::move(error));
  // The rename replaces the target in one step, so a reader opening it finds the old content or
  // the new, never a part. It must follow the flush, or a crash could leave the new name on
  // incomplete bytes.
  if (std::rename(temporary.c_str(), file.c_str()) != 0) {
    error = "cannot rename '" + temporary.string() + "' to '" + file.string() +
            "': " + ErrnoText(errno);
    ::unlink(temporary.c_str());
    return Done::Failed(std::move(error));
  }
  // A failure here is reported although the new content already stands under the name; what is in
  // doubt is whether the rename would outlast a power loss.
  if (!SyncFolder(folder, error)) return Done::Failed(std::move(error));
  return Done::Success();
}

namespace {

// What became of one name tried for a file set aside.
struct AsideTry {
  // Taken moves the search on to the next name, while Failed ends it at once, since an error such
  // as a full disk would most likely meet the next name too.
  enum class Result { Taken, Used, Failed };
  Result result = Result::Used;
  std::string error;  // Failed: why
};

// Sets a file aside under "FILE.LABEL-<time>", or "-2", "-3" ... after it when a name is
// taken: `tryName` uses the name, or says it is taken or why it cannot be used.
Outcome<fs::path> UnderFreeAsideName(const fs::path& file, std::string_view label,
                                     const std::function<AsideTry(const fs::path&)>& tryName) {
  fs::path base = file;
  // The time is read once, so all names tried in one call differ only in their number.
  base += "." + std::string(label) + "-" + LocalTimestamp();
  constexpr int kMaxAttempts = 1000;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    fs::path candidate = base;
    // The first try has no number and the second ends in "-2"; the last one is "-1000".
    if (attempt > 1) candidate += "-" + std::to_string(attempt);
    const AsideTry tried = tryName(candidate);
    if (tried.result == AsideTry::Result::Taken) continue;
    if (tried.result == AsideTry::Result::Failed) return Outcome<fs::path>::Failed(tried.error);
    return {candidate, {}};
  }
  return Outcome<fs::path>::Failed("every name like '" + base.string() + "-N' is taken");
}

}  // namespace

Outcome<fs::path> WriteFileAside(const fs::path& file, std::string_view label,
                                 std::string_view bytes) {
  std::string error;
  const fs::path folder = FolderOf(file);
  if (!EnsureFolder(folder, error)) return Outcome<fs::path>::Failed(std::move(error));
  return UnderFreeAsideName(file, label, [&](const fs::path& candidate) -> AsideTry {
    // Exclusive and not through a link: a name already there is never written over.
    const int fd =
        ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      // The exclusive open itself finds out whether the name is free, so no separate check is
      // needed that another process could overtake.
      if (errno == EEXIST) return {AsideTry::Result::Taken, {}};
      return {AsideTry::Result::Failed,
              "cannot create '" + candidate.string() + "': " + ErrnoText(errno)};
    }
    int failure = 0;
    if (!WriteSyncClose(fd, bytes, failure)) {
      ::unlink(candidate.c_str());
      return {AsideTry::Result::Failed,
              "cannot write '" + candidate.string() + "': " + ErrnoText(failure)};
    }
    std::string syncError;
    // The copy is complete and flushed by now, so a folder that cannot be flushed gives a warning
    // and the name is still returned.
    if (!SyncFolder(folder, syncError)) Log::Warning(syncError);
    return {AsideTry::Result::Used, {}};
  });
}

// Finishes a replacement whose temporary file the caller has already written. Unlike
// WriteFileDurably it leaves that file in place when a step fails, so removing it is up to the
// caller.
Done CommitFileDurably(const fs::path& temporary, const fs::path& file) {
  std::string error;
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return Done::Failed("cannot open '" + temporary.string() + "': " + ErrnoText(errno));
  // fsync works on the file, not on what this descriptor wrote, so opening it for reading is
  // enough to flush data written earlier through another one.
  const bool synced = ::fsync(fd) == 0;
  const int syncError = errno;
  ::close(fd);
  if (!synced)
    return Done::Failed("cannot flush '" + temporary.string() + "': " + ErrnoText(syncError));
  // Comes before the rename, so a folder that cannot be flushed is reported while the old file is
  // still in place.
  if (!SyncFolder(FolderOf(file), error)) return Done::Failed(std::move(error));
  if (std::rename(temporary.c_str(), file.c_str()) != 0)
    return Done::Failed("cannot rename '" + temporary.string() + "' to '" + file.string() +
                        "': " + ErrnoText(errno));
  if (!SyncFolder(FolderOf(file), error)) return Done::Failed(std::move(error));
  return Done::Success();
}

Outcome<fs::path> MoveFileAside(const fs::path& file, std::string_view label) {
  return UnderFreeAsideName(file, label, [&](const fs::path& candidate) -> AsideTry {
    std::error_code ec;
    // symlink_status does not follow links, so a link to nowhere also counts as a taken name.
    const fs::file_type existing = fs::symlink_status(candidate, ec).type();
    // The look is needed because rename() would replace an existing file without a word. The type
    // `none` means the look itself failed, which is not the same as finding nothing.
    if (existing != fs::file_type::not_found) {
      if (existing == fs::file_type::none)
        return {AsideTry::Result::Failed,
                "cannot look for '" + candidate.string() + "': " + ec.message()};
      return {AsideTry::Result::Taken, {}};
    }
    if (std::rename(file.c_str(), candidate.c_str()) != 0)
      return {AsideTry::Result::Failed, "cannot rename '" + file.string() + "' to '" +
                                            candidate.string() + "': " + ErrnoText(errno)};
    // The move already happened; a folder that cannot be flushed only weakens durability.
    std::string syncError;
    if (!SyncFolder(FolderOf(file), syncError)) Log::Warning(syncError);
    return {AsideTry::Result::Used, {}};
  });
}

}  // namespace engine
