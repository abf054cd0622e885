#pragma once
// The look of one level's entry in the level list and the gallery: its pizza picture at
// full strength or nearly see-through, and its lock.
#include <cstdint>

#include "engine/core/game_object.hpp"

inline constexpr engine::Color kEntryShown{1, 1, 225.0f / 255, 1};
inline constexpr engine::Color kEntryDimmed{1, 1, 225.0f / 255, 5.0f / 255};

// Shows "Graphics/Pizza/<level>" on the entry's "Image", in `open` strength, and its
// "Lock" when not open; an entry missing a child is logged and left as it is.
void ShowLevelEntry(engine::GameObject& entry, std::int32_t level, bool open);
// The entry's child `name` (logged when missing).
engine::GameObject* EntryChild(engine::GameObject& entry, const char* name);
