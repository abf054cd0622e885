/*
 * Picks one clip for each undo or redo result by whether anything changed; a clip that is not set
 * plays nothing.
 */
#include "game/kitchen/undo_redo_sounds.hpp"

#include "game/sound/lumo_sound_manager.hpp"

namespace {

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
  if (clip) Lumora::Util::LumoSoundManager::Instance()->PlaySound(clip, 1);
}

}  // namespace

void UndoRedoSounds::AfterUndo(bool changed) const { Play(changed ? undone : nothingLeft); }

void UndoRedoSounds::AfterRedo(bool changed) const { Play(changed ? redone : nothingLeft); }
