#pragma once
// What "delete my child's data" removes: the album pictures (<data folder>/album/), the
// progress and every stored preference except the grown-ups' own answers (the terms
// agreement, the marketing answer and the reminders switch), the analytics log, the event
// log's backlog of unsent events, the event popups' history, the scheduled reminders; and
// the installation gets a new id, so nothing sent later can be tied to what came before.
// The game opens next time as on a new device whose grown-up has already answered.
//
// All or nothing, also when the game is killed midway: a journal file is written first;
// the album is then moved aside by one rename (the point of no return: a failure before it
// changes nothing), then each step below runs in order. Every step can run again, so a start
// that finds the journal runs them all once more, before anything reads the data, and only
// then removes the journal: no start ever sees a part of it. The journal names the step
// under way, for the log.
//
//   if (!ChildData::Erase(folder)) ... ChildData::ErasePending(folder) tells whether the
//                                     next start finishes it
#include <array>
#include <filesystem>
#include <span>

#include "engine/core/outcome.hpp"

namespace ChildData {

inline constexpr const char* kAlbumFolder = "album";
inline constexpr const char* kJournal = "erase-child-data.pending";
inline constexpr const char* kMovedAlbum = "album.erasing";
inline constexpr std::array<const char*, 3> kKeptPreferences = {"policy_agree", "isPushAgree",
                                                                "remindersOn"};

// One step of the erase; `run` may run again after a kill and then finds its work done.
struct EraseStep {
  const char* name;
  engine::Done (*run)(const std::filesystem::path& dataFolder);
};

// The steps in their order, the album's move first. The files of the services (analytics,
// backlog, history, install id, reminders) are the running game's, in its data folder.
[[nodiscard]] std::span<const EraseStep> EraseSteps();

// Erases the child's data in `dataFolder` and the running game's services. A failure before
// the album moved changes nothing; one after it is finished at the next start.
[[nodiscard]] engine::Done Erase(const std::filesystem::path& dataFolder);

// Whether an erase was begun and is not finished yet (the journal is there).
[[nodiscard]] bool ErasePending(const std::filesystem::path& dataFolder);

// Finishes an erase that a kill interrupted; true when there was one. Runs at start-up.
bool FinishInterruptedErase(const std::filesystem::path& dataFolder);

}  // namespace ChildData
