#pragma once
// The calm break screen of the daily play-time limit: Maru asleep under the night sky, a
// lullaby in place of the scene's music, one spoken line. It covers everything and takes
// every touch; game time stands still under it, so no step goes on by itself, and what the
// child had just finished (a kitchen step) moves on only when it ends. No voice but its
// own line is heard while it is shown. It stays across scene loads, and only a grown-up
// ends it: the "grown-ups" button asks the parental gate, and a pass offers the rest of
// today or a new limit.
#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"

class BreakCanvas : public engine::Component {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/BreakCanvas";
  static constexpr const char* kMusicPath = "Sounds/bgm/rest_bgm";
  static constexpr const char* kVoicePath = "Sounds/parents/break_rest";

  // Shows the break over the current scene; nullptr, with an error line, when it cannot.
  static BreakCanvas* Open();
  [[nodiscard]] static BreakCanvas* Existing();

  // Set by the prefab: the choices shown once the gate has passed (object "breakChoices").
  engine::GameObject* choices = nullptr;

  // Bindings.
  void AskGrownUp();
  void PlayOnToday();
  void ContinueWithLimit(int minutes);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Close();
  engine::Ref<engine::GameObject> choices_;
  engine::Ref<engine::AudioSource> music_;
  float timeScaleBefore_ = 1;
};
