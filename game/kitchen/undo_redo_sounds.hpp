#pragma once
// What the undo and redo buttons of the sauce and topping steps sound like: a soft rewind
// when something is taken back, a forward blip when it comes back, and the soft "done" of
// the kitchen when there is nothing left to take back or bring back, so that no press goes
// unanswered.
#include <memory>

#include "engine/resources/assets.hpp"

struct UndoRedoSounds {
  std::shared_ptr<engine::AudioClip> undone;
  std::shared_ptr<engine::AudioClip> redone;
  std::shared_ptr<engine::AudioClip> nothingLeft;

  // Plays the answer to an undo or a redo; `changed` tells whether it did anything.
  void AfterUndo(bool changed) const;
  void AfterRedo(bool changed) const;
};
