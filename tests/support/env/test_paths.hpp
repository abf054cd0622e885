#pragma once
// Where a test program finds the source tree and its build folder, at run time: nothing of
// either is compiled in, so two clones build the same objects and share a compiler cache.
//
// The build folder is $MARULO_BINARY_DIR, else the nearest folder above the program that
// holds a CMakeCache.txt (build/tests/game_tests gives build). The source tree is
// $MARULO_SOURCE_DIR, else the one that build folder was configured from. Found once per
// program; a program that finds neither stops with a line that says which to set.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

[[nodiscard]] const std::filesystem::path& SourceDir();
[[nodiscard]] const std::filesystem::path& BinaryDir();

// A file or folder of the source tree or the build folder, as text: InSource("assets").
[[nodiscard]] std::string InSource(std::string_view relative);
[[nodiscard]] std::string InBuild(std::string_view relative);

// The names of the shipped device profiles (assets/devices/NAME.json), sorted.
[[nodiscard]] std::vector<std::string> DeviceProfileNames();

}  // namespace testing_support
