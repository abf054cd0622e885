/*
 * Reads the stored levels once when the page starts and hands each entry its number and whether
 * its stored value is exactly 3; Back returns to the menu.
 */
#include "game/slice/gallery.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/slice/level_entry.hpp"
#include "game/slice/sound.hpp"
#include "game/slice/storage.hpp"

void Gallery::Start() {
  levels = Storage::LoadLevels();
  for (std::int32_t n = 1; n <= Globals::MAX_LEVEL; ++n) {
    // Levels count from 1, the arrays from 0.
    const auto index = static_cast<std::size_t>(n - 1);
    engine::GameObject* entry = levelContainer[index].get();
    if (!entry) {
      engine::Log::Warning("Gallery: no entry for level " + std::to_string(n));
      continue;
    }
    ShowLevelEntry(*entry, n, levels[index] == 3);
  }
}

void Gallery::Back() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Menu");
}
