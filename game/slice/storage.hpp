#pragma once
// The slicing puzzle's progress and switches in the preference store, all integers:
// "level_1".."level_25" (-1 locked, 0 open without stars, 1..3 stars earned), "level" (the
// last level chosen or reached), "sound" and "music" (1 on, 0 off). Only Storage reads or
// writes them.
#include <array>
#include <cstdint>

#include "game/slice/globals.hpp"

class Storage {
 public:
  static constexpr std::int32_t kLocked = -1;

  // On the first run opens level 1 and locks the rest, chooses level 1 and switches
  // music and sound on; any value already stored is kept. Then CURRENT_LEVEL is the
  // stored level.
  static void Init();

  [[nodiscard]] static std::int32_t LoadCurrentLevel();
  // Stores CURRENT_LEVEL as the last level chosen.
  static void SaveCurrentLevel();

  // The 25 level values, level 1 first; absent keys read 0.
  [[nodiscard]] static std::array<std::int32_t, Globals::MAX_LEVEL> LoadLevels();
  [[nodiscard]] static std::int32_t LoadLevel(std::int32_t level);
  static void SaveLevel(std::int32_t level, std::int32_t stars);
  // Stores `stars` for `level` unless it already holds more: a replay never lowers it.
  static void SaveBestStars(std::int32_t level, std::int32_t stars);
  // Opens a locked level (stored 0); a level already open keeps its stars.
  static void OpenLevel(std::int32_t level);

  [[nodiscard]] static bool LoadMusic();
  [[nodiscard]] static bool LoadSound();
  static void SaveMusic(std::int32_t value);
  static void SaveSound(std::int32_t value);
};
