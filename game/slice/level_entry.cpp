/*
 * Finds an entry's children by name and sets picture, tint and lock from a single open flag, for
 * both the level list and the gallery.
 */
#include "game/slice/level_entry.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/graphic.hpp"

engine::GameObject* EntryChild(engine::GameObject& entry, const char* name) {
  engine::GameObject* child = entry.FindChild(name);
  if (!child) engine::Log::Warning(entry.name() + " has no \"" + name + "\"");
  return child;
}

void ShowLevelEntry(engine::GameObject& entry, std::int32_t level, bool open) {
  if (engine::GameObject* image = EntryChild(entry, "Image")) {
    if (auto* picture = image->GetComponent<engine::Image>()) {
      const std::string path = "Graphics/Pizza/" + std::to_string(level);
      if (auto sprite = engine::Resources::Load<engine::Sprite>(path))
        picture->SetSprite(sprite);
      else
        engine::Log::Error("no level picture at " + path);
      // Applied even when the picture failed to load, so the entry still shows whether it is open;
      // dimmed leaves an alpha of about 0.02.
      picture->color = open ? kEntryShown : kEntryDimmed;
    }
  }
  if (engine::GameObject* lock = EntryChild(entry, "Lock")) lock->SetActive(!open);
}
