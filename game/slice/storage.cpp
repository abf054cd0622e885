/*
 * Keeps the puzzle's progress and switches as integer preferences. Init has to run before the
 * other calls are relied on: it fills in missing keys and then copies the stored level into
 * Globals::CURRENT_LEVEL, which SaveCurrentLevel later writes back.
 */
#include "game/slice/storage.hpp"

#include <string>

#include "engine/prefs/prefs.hpp"

namespace {

std::string LevelKey(std::int32_t level) { return "level_" + std::to_string(level); }

}  // namespace

void Storage::Init() {
  using engine::Prefs;
  // The key of level 1 stands for the whole set: while it exists no level is touched, and without
  // it all of them are written anew.
  if (!Prefs::HasKey(LevelKey(1))) {
    for (std::int32_t level = 1; level <= Globals::MAX_LEVEL; ++level)
      Prefs::SetInt(LevelKey(level), level == 1 ? 0 : kLocked);
  }
  if (!Prefs::HasKey("level")) Prefs::SetInt("level", 1);
  if (!Prefs::HasKey("sound")) Prefs::SetInt("sound", 1);
  if (!Prefs::HasKey("music")) Prefs::SetInt("music", 1);
  // This comes after the default for "level" is stored; before it, a first run would read 0.
  Globals::CURRENT_LEVEL() = LoadCurrentLevel();
}

std::int32_t Storage::LoadCurrentLevel() { return engine::Prefs::GetInt("level", 0); }

void Storage::SaveCurrentLevel() { engine::Prefs::SetInt("level", Globals::CURRENT_LEVEL()); }

std::array<std::int32_t, Globals::MAX_LEVEL> Storage::LoadLevels() {
  std::array<std::int32_t, Globals::MAX_LEVEL> levels{};
  for (std::int32_t level = 1; level <= Globals::MAX_LEVEL; ++level)
    levels[static_cast<std::size_t>(level - 1)] = LoadLevel(level);
  return levels;
}

std::int32_t Storage::LoadLevel(std::int32_t level) {
  return engine::Prefs::GetInt(LevelKey(level), 0);
}

void Storage::SaveLevel(std::int32_t level, std::int32_t stars) {
  engine::Prefs::SetInt(LevelKey(level), stars);
}

void Storage::SaveBestStars(std::int32_t level, std::int32_t stars) {
  // Locked is -1, so even a result of 0 stars opens a locked level. With 2 stored, a result of 1
  // changes nothing and a 3 replaces it.
  if (LoadLevel(level) < stars) SaveLevel(level, stars);
}

void Storage::OpenLevel(std::int32_t level) {
  if (LoadLevel(level) == kLocked) SaveLevel(level, 0);
}

// Exactly 1 means on; an absent key or another number reads as off.
bool Storage::LoadMusic() { return engine::Prefs::GetInt("music", 0) == 1; }
bool Storage::LoadSound() { return engine::Prefs::GetInt("sound", 0) == 1; }
void Storage::SaveMusic(std::int32_t value) { engine::Prefs::SetInt("music", value); }
void Storage::SaveSound(std::int32_t value) { engine::Prefs::SetInt("sound", value); }
