/*
 * Start reads the stored stars, dresses each level's entry by them and wires its share button to
 * Share with that level's number. Share asks Storage again at the tap and does not use the array
 * read at Start.
 */
#include "game/slice/gallery.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/selectable.hpp"
#include "game/slice/level_entry.hpp"
#include "game/slice/sound.hpp"
#include "game/slice/storage.hpp"

void Gallery::Start() {
  levels = Storage::LoadLevels();
  for (std::int32_t n = 1; n <= Globals::MAX_LEVEL; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    engine::GameObject* entry = levelContainer[index].get();
    if (!entry) {
      engine::Log::Warning("Gallery: no entry for level " + std::to_string(n));
      continue;
    }
    // Here only a stored 3 counts as open: a level with 2 stars stays dimmed.
    ShowLevelEntry(*entry, n, levels[index] == 3);
    if (engine::GameObject* share = EntryChild(*entry, "Share"))
      if (auto* button = share->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // The listener holds a Ref, so a click that finds the gallery gone does nothing.
        engine::Ref<Gallery> self = this;
        button->onClick.AddListener([self, n] {
          if (Gallery* live = self.get()) live->Share(n);
        });
      }
  }
}

void Gallery::Share(std::int32_t n) {
  if (n < 1 || n > Globals::MAX_LEVEL) return;
  if (Storage::LoadLevel(n) == Storage::kLocked) return;
  Sound::Tap();
}

void Gallery::Back() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Menu");
}
