#pragma once
// Whole-file operations that never lose what is already on disk: a read that tells a
// missing file from a broken one, a write that a crash cannot tear, and a rename aside
// that never replaces an existing file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/outcome.hpp"

namespace engine {

struct FileRead {
  enum class Status { Missing, Read, Failed };
  Status status = Status::Missing;
  std::string bytes;
  std::string error;  // set when status is Failed
};

[[nodiscard]] FileRead ReadWholeFile(const std::filesystem::path& file);

// Writes "<file>.tmp" in the same folder, flushes it to disk, renames it over `file` and
// flushes the folder, so a crash at any moment leaves either the old or the new complete
// file. Creates the folder when it is missing. On failure answers the reason and leaves
// `file` as it was.
[[nodiscard]] Done WriteFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Makes a finished temporary file (written elsewhere, e.g. by a download) the file: flushes
// `temporary` and the folder to disk (so what was removed from the folder before is gone
// for good first), renames it over `file` in the same folder and flushes the folder again,
// so a crash leaves either the old `file` or the whole new one. On failure answers the
// reason; `temporary` is then the caller's to remove.
[[nodiscard]] Done CommitFileDurably(const std::filesystem::path& temporary,
                                     const std::filesystem::path& file);

// Renames `file` to "<file>.<label>-YYYYMMDD-HHMMSS" (local time), adding "-2", "-3", ...
// when that name is taken. Answers the new path, or the reason the file stayed where it was.
[[nodiscard]] Outcome<std::filesystem::path> MoveFileAside(const std::filesystem::path& file,
                                                           std::string_view label);

// Writes `bytes` to a new file "<file>.<label>-YYYYMMDD-HHMMSS" (local time, "-2", "-3", ...
// when that name is taken) and flushes it and its folder; never replaces an existing file.
// Answers the new path, or the reason nothing was kept.
[[nodiscard]] Outcome<std::filesystem::path> WriteFileAside(const std::filesystem::path& file,
                                                            std::string_view label,
                                                            std::string_view bytes);

}  // namespace engine
