#pragma once
// The slicing puzzle's front page: play the current level, pick a level, see the gallery,
// and a settings panel with music and sound switches whose "off" marks show what is
// switched off. Its 3D pizza wears the current level's look.
#include "engine/core/component.hpp"
#include "engine/ui/selectable.hpp"

class Menu : public engine::Component {
 public:
  static constexpr const char* kMaterialFolder = "Graphics/Pizza/Materials/";

  engine::Ref<engine::GameObject> start;      // the menu's 3D pizza
  engine::Ref<engine::GameObject> container;  // floating pieces around it
  engine::Ref<engine::GameObject> settingsContainer;
  engine::Ref<engine::Button> musicButton;
  engine::Ref<engine::Button> soundButton;

  void Start() override;

  void StartGame();
  void SelectLevel();
  void OpenGallery();
  void EnableMusic();
  void EnableSound();
  void ShowSettings();

 private:
  static void ShowOffMark(const engine::Ref<engine::Button>& button, bool off);
  void ApplyMaterial();
};
