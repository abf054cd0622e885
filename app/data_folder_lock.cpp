/*
 * Take opens a file in the folder and puts a non-blocking flock on it; the returned object owns
 * the descriptor, and its destructor closes it.
 */
#include "app/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace marulo {

DataFolderLock::Taken DataFolderLock::Take(const std::filesystem::path& folder) {
  std::error_code made;
  // The result needs no check of its own: without the folder, the open below fails and reports
  // why.
  std::filesystem::create_directories(folder, made);
  const std::filesystem::path file = folder / kFileName;
  // O_CLOEXEC keeps a program started from this one from inheriting the descriptor and holding the
  // lock.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0)
    return {nullptr, false,
            "marulo: cannot use the data folder " + folder.string() + ": " + std::strerror(errno)};
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK)
      return {nullptr, true,
              "marulo: another Marulo is already playing with the data folder " + folder.string() +
                  "; close it first, or give this one its own --data-dir"};
    return {nullptr, false,
            "marulo: cannot lock the data folder " + folder.string() + ": " + std::strerror(why)};
  }
  return {std::unique_ptr<DataFolderLock>(new DataFolderLock(fd)), false, {}};
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace marulo
