#pragma once
// The one folder a fuzz run writes its files in: in memory where there is such a place
// (/dev/shm), named after the process, made at first use and removed with everything in
// it when the run ends, however many inputs it tried.
#include <filesystem>

namespace fuzz_support {

[[nodiscard]] const std::filesystem::path& ScratchFolder();

}  // namespace fuzz_support
