/*
 * Makes a uniquely named folder on construction and deletes its whole tree on destruction.
 */
#include "bench/temporary_folder.hpp"

#include <unistd.h>

#include <stdexcept>
#include <string>

namespace bench {

TemporaryFolder::TemporaryFolder(std::string_view name) {
  std::string pattern =
      (std::filesystem::temp_directory_path() / ("marulo-bench-" + std::string(name) + "-XXXXXX"))
          .string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder for " + pattern);
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // Taking an error code keeps remove_all from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace bench
