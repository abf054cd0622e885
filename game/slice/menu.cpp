/*
 * Runs the front page: scene buttons, sound switches and the look of the 3D pizza. Start brings
 * the off marks and the mutes in line with the stored settings, dresses the pizza for the current
 * level and then starts the music. Storage holds the truth about both switches: a press reads the
 * stored value, flips it, and passes the change to the mark and to Sound. A scene without a Sound
 * still shows and stores the settings.
 */
#include "game/slice/menu.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "game/slice/globals.hpp"
#include "game/slice/sound.hpp"
#include "game/slice/storage.hpp"
#include "game/sound/lumo_sound_manager.hpp"

namespace {

// Goes down through the children as well, since a model's renderers may sit at any depth; the
// renderers share one material object.
void SetMaterialBelow(engine::GameObject& object, const std::shared_ptr<engine::Material>& m) {
  if (auto* renderer = object.GetComponent<engine::MeshRenderer>()) renderer->material = m;
  for (const auto& child : object.children()) SetMaterialBelow(*child, m);
}

}  // namespace

void Menu::Start() {
  // The puzzle plays its own music: the main menu's tune ends as its page opens.
  Lumora::Util::LumoSoundManager::Instance()->StopBGM();
  // Comes before the settings are read below.
  Storage::Init();
  Sound* sound = Sound::Find();
  const bool music = Storage::LoadMusic();
  ShowOffMark(musicButton, !music);
  const bool effects = Storage::LoadSound();
  ShowOffMark(soundButton, !effects);
  if (sound) {
    sound->MuteMusic(!music);
    sound->MuteSounds(!effects);
  }
  ApplyMaterial();
  // Comes after the mutes, so that music switched off is already muted when it starts.
  if (sound) sound->PlayMusic();
}

void Menu::ApplyMaterial() {
  // Level 7 loads "Graphics/Pizza/Materials/7".
  const std::string path = kMaterialFolder + std::to_string(Globals::CURRENT_LEVEL());
  const std::shared_ptr<engine::Material> material = engine::Material::Load(path);
  if (!material) return;  // logged; the pizza keeps the look it was built with
  if (engine::GameObject* pizza = start.get()) SetMaterialBelow(*pizza, material);
  if (engine::GameObject* pieces = container.get()) SetMaterialBelow(*pieces, material);
}

void Menu::ShowOffMark(const engine::Ref<engine::Button>& button, bool off) {
  engine::Button* live = button.get();
  if (!live) return;
  // The mark must be the button's first child; another child put before it would be shown and
  // hidden instead.
  if (engine::GameObject* mark = live->gameObject().GetChild(0))
    mark->SetActive(off);
  else
    engine::Log::Warning("Menu: " + live->gameObject().name() + " has no \"off\" mark");
}

void Menu::StartGame() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Game");
}

void Menu::SelectLevel() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Level Select");
}

void Menu::OpenGallery() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Gallery");
}

void Menu::EnableMusic() {
  // The old state serves as both the new mark and the new mute: if music was on, the mark appears,
  // 0 is stored and the music is muted.
  const bool wasOn = Storage::LoadMusic();
  ShowOffMark(musicButton, wasOn);
  Storage::SaveMusic(wasOn ? 0 : 1);
  if (Sound* sound = Sound::Find()) sound->MuteMusic(wasOn);
}

// Works as EnableMusic does, on the sound effects' own setting.
void Menu::EnableSound() {
  const bool wasOn = Storage::LoadSound();
  ShowOffMark(soundButton, wasOn);
  Storage::SaveSound(wasOn ? 0 : 1);
  if (Sound* sound = Sound::Find()) sound->MuteSounds(wasOn);
}

void Menu::ShowSettings() {
  Sound::Tap();
  if (engine::GameObject* panel = settingsContainer.get()) panel->SetActive(!panel->activeSelf());
}
