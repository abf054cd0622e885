/*
 * Finds the build folder and the source tree on first use and keeps each in a function's static.
 * Unless its variable is set, the source tree is read from the CMakeCache.txt of the build folder,
 * so SourceDir may call BinaryDir and never the other way round. A failed search ends the program
 * with exit code 2.
 */
#include "tests/support/env/test_paths.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

namespace testing_support {
namespace fs = std::filesystem;
namespace {

std::optional<fs::path> FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing counts as unset, so the search still runs.
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

[[noreturn]] void Stop(const std::string& why) {
  std::fprintf(stderr, "test paths: %s\n", why.c_str());
  std::exit(2);
}

fs::path FindBinaryDir() {
  if (auto set = FromEnvironment("MARULO_BINARY_DIR")) return *set;
  std::error_code error;
  // The link names the running program itself, whatever the working folder is. If it cannot be
  // read, `error` skips the loop and the program stops below.
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  for (fs::path dir = program.parent_path(); !error && !dir.empty(); dir = dir.parent_path()) {
    std::error_code missing;  // a folder without the file is no error: look further up
    if (fs::is_regular_file(dir / "CMakeCache.txt", missing)) return dir;
    // The parent of "/" is "/" again, so without this the loop would never end.
    if (dir == dir.root_path()) break;
  }
  Stop("no build folder above " + program.string() + "; set MARULO_BINARY_DIR");
}

fs::path FindSourceDir() {
  if (auto set = FromEnvironment("MARULO_SOURCE_DIR")) return *set;
  const fs::path cache = BinaryDir() / "CMakeCache.txt";
  std::ifstream in(cache);
  const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
  for (std::string line; std::getline(in, line);) {
    // "CMAKE_HOME_DIRECTORY:INTERNAL=/src/game" gives "/src/game".
    if (line.starts_with(key)) return fs::path(line.substr(key.size()));
  }
  Stop(cache.string() + " names no source folder; set MARULO_SOURCE_DIR");
}

}  // namespace

const fs::path& SourceDir() {
  static const fs::path dir = FindSourceDir();  // the same for the whole program
  return dir;
}

const fs::path& BinaryDir() {
  static const fs::path dir = FindBinaryDir();  // the same for the whole program
  return dir;
}

std::string InSource(std::string_view relative) { return (SourceDir() / relative).string(); }

std::vector<std::string> DeviceProfileNames() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "assets/devices"))
    if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // A directory iterator promises no order.
  std::sort(names.begin(), names.end());
  return names;
}
std::string InBuild(std::string_view relative) { return (BinaryDir() / relative).string(); }

}  // namespace testing_support
