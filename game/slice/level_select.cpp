/*
 * Fills the level list from the stored values and answers touches on its entries. Start reads the
 * stored levels once, and each value found there decides both how strongly the pizza shows and
 * which stars picture it gets. A button leads to LoadLevel, which reads storage again and either
 * makes the level current and opens "Game", or plays the locked sound and wobbles the entry.
 * Levels count from 1 while the arrays count from 0, hence the n - 1.
 */
#include "game/slice/level_select.hpp"

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "game/slice/level_entry.hpp"
#include "game/slice/sound.hpp"
#include "game/slice/storage.hpp"

namespace {

const char* StarsPicture(std::int32_t value) {
  switch (value) {
    case 0: return "Graphics/UI/Stars Level 0";
    case 1: return "Graphics/UI/Stars Level 1";
    case 2: return "Graphics/UI/Stars Level 2";
    case 3: return "Graphics/UI/Stars Level 3";
    default: return "Graphics/UI/Stars Inactive";
  }
}

}  // namespace

void LevelSelect::Start() {
  levels = Storage::LoadLevels();
  for (std::int32_t n = 1; n <= Globals::MAX_LEVEL; ++n) {
    const auto index = static_cast<std::size_t>(n - 1);
    engine::GameObject* entry = levelContainer[index].get();
    if (!entry) {
      engine::Log::Warning("LevelSelect: no entry for level " + std::to_string(n));
      continue;
    }
    const std::int32_t value = levels[index];
    // Stored values 0 to 3 are star counts of an open level, so 0 means open without stars;
    // anything else is drawn as locked.
    ShowLevelEntry(*entry, n, value >= 0 && value <= 3);
    if (engine::GameObject* next = EntryChild(*entry, "Next"))
      if (auto* button = next->GetComponent<engine::Button>()) {
        button->onClick.RemoveAllListeners();
        // The listener holds a Ref and looks it up on the press, so a press after this component
        // is gone does nothing.
        engine::Ref<LevelSelect> self = this;
        button->onClick.AddListener([self, n] {
          if (LevelSelect* live = self.get()) live->LoadLevel(n);
        });
      }
    if (engine::GameObject* stars = EntryChild(*entry, "Stars"))
      if (auto* image = stars->GetComponent<engine::Image>()) {
        if (auto sprite = engine::Resources::Load<engine::Sprite>(StarsPicture(value)))
          image->SetSprite(sprite);
        else
          engine::Log::Error(std::string("LevelSelect: no stars picture ") + StarsPicture(value));
      }
  }
}

void LevelSelect::LoadLevel(std::int32_t n) {
  // Keeps n - 1 within the arrays below.
  if (n < 1 || n > Globals::MAX_LEVEL) return;
  if (Storage::LoadLevel(n) == Storage::kLocked) {
    // A touch always gets an answer: the pizza shakes its head, softly.
    if (Sound* sound = Sound::Find()) sound->PlayLocked();
    const auto index = static_cast<std::size_t>(n - 1);
    // Ends a wobble still running on this entry, as two routines would fight over the same angle.
    StopRoutine(wobbles_[index]);
    wobbles_[index] = StartRoutine(Wobble(levelContainer[index]));
    return;
  }
  Sound::Tap();
  Globals::CURRENT_LEVEL() = n;
  Storage::SaveCurrentLevel();
  engine::SceneManager::LoadScene("Game");
}

engine::Routine LevelSelect::Wobble(engine::Ref<engine::GameObject> entry) {
  float t = 0;
  while (t < kWobbleSeconds) {
    if (engine::GameObject* live = entry.get()) {
      // Three swings, each smaller than the last.
      const float fade = 1 - t / kWobbleSeconds;
      // The sine's argument runs to 6 pi, three full swings. At a twelfth of the time the sine is
      // 1 and the fade 11/12, so the angle is 8.25 degrees.
      const float angle = kWobbleDegrees * fade * std::sin(t / kWobbleSeconds * 6 * engine::kPi);
      live->transform().SetLocalEulerAngles({0, 0, angle});
    }
    co_await engine::NextFrame{};
    t += engine::Time::deltaTime();
  }
  // The last frame rarely lands on angle zero, so the entry is set upright here.
  if (engine::GameObject* live = entry.get()) live->transform().SetLocalEulerAngles({0, 0, 0});
}

void LevelSelect::Back() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Menu");
}
