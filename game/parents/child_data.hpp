#pragma once
// What "delete my child's data" removes: the album pictures (<data folder>/album/), the
// progress and every stored preference except the terms agreement ("policy_agree"), so
// the game opens next time as on a new device that has already agreed.
//
// All or nothing, also when the game is killed midway: a journal file is written first;
// the album is then moved aside by one rename and the preferences are written whole
// (temporary file, then rename); only then are the moved pictures deleted and the journal
// removed. A start that finds the journal finishes the erase before anything reads the
// data, so no start ever sees a part of it.
#include <filesystem>

#include "engine/core/outcome.hpp"

namespace ChildData {

inline constexpr const char* kAlbumFolder = "album";
inline constexpr const char* kKeptPreference = "policy_agree";

// Erases the child's data in `dataFolder` and the running preference store. A failure
// before anything was removed changes nothing; one after it is finished at the next start.
[[nodiscard]] engine::Done Erase(const std::filesystem::path& dataFolder);

// Finishes an erase that a kill interrupted; true when there was one. Runs at start-up.
bool FinishInterruptedErase(const std::filesystem::path& dataFolder);

}  // namespace ChildData
