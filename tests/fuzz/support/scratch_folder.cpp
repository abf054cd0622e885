#include "tests/fuzz/support/scratch_folder.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace fuzz_support {
namespace {

namespace fs = std::filesystem;

fs::path Base() {
  std::error_code ec;
  if (fs::is_directory("/dev/shm", ec)) return "/dev/shm";
  return fs::temp_directory_path(ec);
}

// Removed when the run ends, by exit() (libFuzzer's way out after its runs or its time) and
// by the end of main; a run killed by a signal leaves it, as it leaves its crash input.
struct Folder {
  fs::path path = Base() / ("marulo-fuzz-" + std::to_string(::getpid()));
  Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);  // a folder of an earlier process with the same number
    fs::create_directories(path, ignored);
    std::atexit(&RemoveAtExit);
  }
  static void RemoveAtExit();
};

Folder& TheFolder() {
  // Never destroyed: the folder must outlive every static object that writes in it.
  static Folder* folder = new Folder();
  return *folder;
}

void Folder::RemoveAtExit() {
  std::error_code ignored;
  fs::remove_all(TheFolder().path, ignored);
}

}  // namespace

const fs::path& ScratchFolder() { return TheFolder().path; }

}  // namespace fuzz_support
