/*
 * Leaves the puzzle by loading MainScene over it by name.
 */
#include "game/slice/puzzle_scenes.hpp"

#include "engine/core/scene_manager.hpp"
#include "game/slice/sound.hpp"

void LeavePuzzle() {
  Sound::Tap();
  engine::SceneManager::LoadScene("MainScene");
}
