#include "game/slice/level_end.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/resources/resources.hpp"
#include "game/services/platform/stopping_point.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/slice/button_row.hpp"
#include "game/slice/globals.hpp"
#include "game/slice/level_stars.hpp"
#include "game/slice/slice_texts.hpp"
#include "game/slice/sound.hpp"
#include "game/slice/storage.hpp"

namespace {

void ShowStars(const engine::Ref<engine::Image>& stars, const char* path) {
  engine::Image* image = stars.get();
  if (!image) return;
  if (auto sprite = engine::Resources::Load<engine::Sprite>(path))
    image->SetSprite(sprite);
  else
    engine::Log::Error(std::string("LevelEnd: no stars picture ") + path);
}

void OpenWayOn(const engine::Ref<engine::Button>& next, const engine::Ref<engine::Text>& message,
               bool open) {
  if (engine::Button* button = next.get()) {
    button->SetInteractable(open);
    // A button that does nothing looks faded, so a child sees why.
    if (auto* picture = button->gameObject().GetComponent<engine::Image>())
      picture->color.a = open ? 1.0f : 0.4f;
  }
  // The message is the reverse of the button: it shows only while the way on is closed.
  if (engine::Text* text = message.get()) text->gameObject().SetActive(!open);
}

}  // namespace

std::string LevelEnd::AccuracyText(float value) { return slice_texts::Accuracy(value); }

void LevelEnd::Start() {
  instance() = this;
  if (Sound* sound = Sound::Find()) sound->PlayLevelEnd();
  const std::int32_t level = Globals::CURRENT_LEVEL();
  const bool last = level >= Globals::MAX_LEVEL;
  if (engine::Text* text = accuracy.get()) text->text = AccuracyText(Globals::LEVEL_ACCURACY());
  if (engine::Button* button = next.get()) button->gameObject().SetActive(!last);
  CentreShownButtons(buttonRow, buttonSpacing);

  const LevelStarsBand& band = LevelStarsFor(Globals::LEVEL_ACCURACY());
  if (engine::Text* text = title.get()) text->text = TermText::Get(band.titleTerm);
  if (engine::Text* text = message.get())
    text->text = slice_texts::ReachNext(kLevelStarsBands.front().minAccuracy);
  ShowStars(stars, band.picture);
  // A replay never takes away what was earned before: the best stars stay.
  Storage::SaveBestStars(level, band.stars);
  if (band.stars == 3 && !last) Storage::OpenLevel(level + 1);
  OpenWayOn(next, message, band.stars == 3);

  // A level whose next one is already open keeps its three stars, however it was replayed.
  if (!last && Storage::LoadLevel(level + 1) != Storage::kLocked) {
    ShowStars(stars, "Graphics/UI/Stars 3");
    Storage::SaveLevel(level, 3);
    OpenWayOn(next, message, true);
  }
  // The level is over and its stars are kept: a place where a break may begin.
  Lumora::Util::StoppingPoint::Reached("puzzle level");
}

void LevelEnd::OnDestroy() {
  if (instance().get() == this) instance().reset();
}

void LevelEnd::Restart() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Game");
}

void LevelEnd::SelectLevel() {
  Sound::Tap();
  engine::SceneManager::LoadScene("Level Select");
}

void LevelEnd::NextLevel() {
  Sound::Tap();
  Globals::CURRENT_LEVEL() += 1;
  Storage::SaveCurrentLevel();
  engine::SceneManager::LoadScene("Game");
}

namespace {

// The level-end screen of this run, or none.
struct LevelEndRunState {
  engine::Ref<LevelEnd> instance;
};

}  // namespace

engine::Ref<LevelEnd>& LevelEnd::instance() {
  return engine::RunState<LevelEndRunState>().instance;
}
