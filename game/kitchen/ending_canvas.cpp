#include "game/kitchen/ending_canvas.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/album/album_store.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

bool IsEnding(std::int32_t idx) { return idx >= 0 && idx < EndingCanvas::kEndings; }

// Plays the clip at `idx` of a list; an index the list does not have is logged.
void PlayFrom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::int32_t idx,
              const char* what) {
  if (idx < 0 || static_cast<std::size_t>(idx) >= clips.size()) {
    Log::Warning(std::string("EndingCanvas: no ") + what + " for index " + std::to_string(idx));
    return;
  }
  LumoSoundManager::Instance()->PlaySound(clips[static_cast<std::size_t>(idx)], 1);
}

}  // namespace

void EndingCanvas::Awake() {
  if (!IsEnding(endingIdx()) || static_cast<std::size_t>(endingIdx()) >= reactions.size()) {
    // The countdown still runs, so the child gets a new pizza.
    Log::Error("EndingCanvas: no reaction for ending " + std::to_string(endingIdx()));
    return;
  }
  engine::GameObject* place = reactionPlace.get();
  if (!place) {
    Log::Error("EndingCanvas: no place for the reaction");
    return;
  }
  engine::GameObject* reaction =
      engine::Prefabs::Instantiate(reactions[static_cast<std::size_t>(endingIdx())], place);
  if (!reaction) return;
  reaction->SetName("reactionObj");
  reaction->transform().SetLocalScale(engine::Vec3::One());
  reaction->transform().SetLocalPosition(engine::Vec3::Zero());
  reactionObj = reaction;
  reactionObjAnimator = reaction->GetComponent<engine::Animator>();
}

void EndingCanvas::Start() {
  KeepInAlbum();
  (void)StartRoutine(Reaction());
}

void EndingCanvas::KeepInAlbum() {
  PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
  engine::GameObject* pizza = kitchen ? kitchen->pizzaObj.get() : nullptr;
  if (!pizza) {
    Log::Error("EndingCanvas: no pizza to keep in the album");
    return;
  }
  // The page is the pizza as this ending shows it: sauce, toppings, bake and cuts.
  PizzaPortrait* shown = portrait.get();
  const engine::RgbaPicture picture = shown ? (shown->Refresh(*pizza), shown->picture())
                                            : ComposePizzaPicture(*pizza, PizzaPortrait::kSide);
  if (auto kept = AlbumStore::Save(picture))
    Log::Info("album: the pizza is kept as " + kept.value->filename().string());
  else
    Log::Warning("album: " + kept.error);
}

engine::Routine EndingCanvas::Reaction() {
  if (IsEnding(endingIdx())) introIdx = kIntroSoundOf[static_cast<std::size_t>(endingIdx())];
  PlayFrom(reactionIntroSounds, introIdx, "intro sound");
  co_await engine::Seconds(kSecondsBeforeVoice);
  PlayFrom(reactionSounds, endingIdx(), "reaction voice");
  autoMoveCoroutine = StartRoutine(AutoMove());
}

engine::Routine EndingCanvas::AutoMove() {
  for (int n = kCountdownFrom; n > 0; --n) {
    if (engine::Text* text = countText.get()) text->text = std::to_string(n);
    co_await engine::Seconds(1);
  }
  engine::SceneManager::LoadScene("PizzaScene");
}

void EndingCanvas::Update() {
  if (engine::Input::touchCount() > 0) ResetAutoMove();
}

void EndingCanvas::ResetAutoMove() {
  if (!autoMoveCoroutine.IsRunning()) return;
  StopRoutine(autoMoveCoroutine);
  autoMoveCoroutine = StartRoutine(AutoMove());
}

void EndingCanvas::TouchReaction() {
  if (engine::Animator* animator = reactionObjAnimator.get()) animator->SetTrigger("tap");
  PlayFrom(touchSounds, endingIdx(), "touch sound");
}

void EndingCanvas::OnDisable() {
  endingIdx() = -1;
  if (autoMoveCoroutine.IsRunning()) StopRoutine(autoMoveCoroutine);
}
