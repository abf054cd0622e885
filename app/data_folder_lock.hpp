#pragma once
// One data folder, one game: two programs writing one folder's preferences would each save
// over what the other wrote. The lock is an advisory lock on a file in the folder, held for
// the life of the object and let go by the system when the process ends however it ends, so
// a killed game never leaves a stale lock behind.
//
//   auto taken = marulo::DataFolderLock::Take(folder);
//   if (taken.busy) { std::fprintf(stderr, "%s\n", taken.error.c_str()); return 3; }
#include <filesystem>
#include <memory>
#include <string>

namespace marulo {

// The exit code of a second game started on a folder in use.
inline constexpr int kExitDataFolderBusy = 3;

class DataFolderLock {
 public:
  static constexpr const char* kFileName = ".marulo.lock";

  struct Taken;
  // The lock on `folder` (made if missing), or why it cannot be had: another game holds it
  // (`busy`), or the folder cannot be written (the game then goes on, and its own writes
  // report what fails).
  [[nodiscard]] static Taken Take(const std::filesystem::path& folder);

  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

struct DataFolderLock::Taken {
  std::unique_ptr<DataFolderLock> lock;
  bool busy = false;
  std::string error;  // one line for the terminal when there is no lock
};

}  // namespace marulo
