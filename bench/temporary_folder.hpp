#pragma once
// A new empty folder under the system's temporary folder, removed with everything in it
// when the object ends, also when a benchmark ends early with an error.
#include <filesystem>
#include <string_view>

namespace bench {

class TemporaryFolder {
 public:
  // Throws std::runtime_error when no folder can be made.
  explicit TemporaryFolder(std::string_view name);
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace bench
