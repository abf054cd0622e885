#pragma once
// A scratch folder per test, so that tests running in parallel never share files.
#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// A folder under the system's temporary folder, named for the running test and removed
// at the end of it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every file under `folder`, as paths relative to it, sorted: what a test compares before
// and after to see that nothing was written elsewhere.
[[nodiscard]] std::vector<std::string> FilesUnder(const std::filesystem::path& folder);

}  // namespace testing_support
