/*
 * Runs the ending from the run's ending index. Awake creates the matching reaction; Start keeps
 * the pizza's picture in the album, covers the pizza with its portrait and starts Reaction, which
 * speaks and then launches the AutoMove countdown to a new scene. Taps come in through FeedMaru
 * and TouchReaction, while Update restarts the countdown on touch. Say, Speaking and FeedMaru
 * share quietAt_, which keeps Maru's lines from overlapping. OnDisable uncovers the pizza and sets
 * the index back to idle.
 */
#include "game/kitchen/ending_canvas.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/canvas.hpp"
#include "game/album/album_store.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/sauce_catalog.hpp"
#include "game/kitchen/topping_catalog.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

// Guards the lookup in kIntroSoundOf; the idle value -1 is refused like anything from 9 up.
bool IsEnding(std::int32_t idx) { return idx >= 0 && idx < EndingCanvas::kEndings; }

// The clip at `idx` of a list; an index the list does not have is logged.
std::shared_ptr<engine::AudioClip> ClipFrom(
    const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::int32_t idx,
    const char* what) {
  if (idx < 0 || static_cast<std::size_t>(idx) >= clips.size()) {
    Log::Warning(std::string("EndingCanvas: no ") + what + " for index " + std::to_string(idx));
    return nullptr;
  }
  return clips[static_cast<std::size_t>(idx)];
}

void PlayFrom(const std::vector<std::shared_ptr<engine::AudioClip>>& clips, std::int32_t idx,
              const char* what) {
  if (auto clip = ClipFrom(clips, idx, what)) LumoSoundManager::Instance()->PlaySound(clip, 1);
}

// Walks the tree depth first, so names come out in child order, each one once. Toppings are
// recognised by their object's name alone, and an inactive object is skipped together with
// everything below it.
void CollectToppings(const engine::GameObject& node, std::vector<std::string>& into) {
  for (const auto& child : node.children()) {
    if (!child->activeSelf()) continue;  // taken back
    for (const ToppingInfo& topping : ToppingCatalog())
      if (child->name() == topping.name &&
          std::find(into.begin(), into.end(), topping.name) == into.end())
        into.emplace_back(topping.name);
    CollectToppings(*child, into);
  }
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

// The album picture is made before ShowPortrait turns the pizza's own pictures transparent.
void EndingCanvas::Start() {
  KeepInAlbum();
  ShowPortrait(true);
  (void)StartRoutine(Reaction());
}

// Finds the pizza as the portrait's parent, so the portrait must stay a direct child of it.
// Showing adds a CanvasGroup to children that lack one; hiding skips such children, since they
// were never made transparent. Raycasts are switched off along with the pictures, so the hidden
// parts do not catch taps.
void EndingCanvas::ShowPortrait(bool shown) {
  PizzaPortrait* picture = portrait.get();
  engine::GameObject* pizza = picture ? picture->gameObject().parent() : nullptr;
  if (!pizza) {
    if (shown) Log::Warning("EndingCanvas: no picture of the pizza for Maru to eat");
    return;
  }
  // The pizza stays as it is (the album and the next steps read it); only its pictures
  // are hidden under the one Maru bites.
  for (const auto& child : pizza->children()) {
    if (child.get() == &picture->gameObject()) continue;
    auto* group = child->GetComponent<engine::CanvasGroup>();
    if (!group) {
      if (!shown) continue;
      group = child->AddComponent<engine::CanvasGroup>();
    }
    group->alpha = shown ? 0.0f : 1.0f;
    group->blocksRaycasts = !shown;
  }
  picture->gameObject().SetActive(shown);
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
  // The comma makes Refresh redraw the portrait before picture() is read. Without a portrait, the
  // picture is composed directly from the pizza.
  const engine::RgbaPicture picture = shown ? (shown->Refresh(*pizza), shown->picture())
                                            : ComposePizzaPicture(*pizza, PizzaPortrait::kSide);
  if (auto kept = AlbumStore::Save(picture))
    Log::Info("album: the pizza is kept as " + kept.value->filename().string());
  else
    Log::Warning("album: " + kept.error);
}

engine::Routine EndingCanvas::Reaction() {
  // Several endings share an intro: ending 5 gives sound 3, while endings 0, 2 and 3 all give
  // sound 0.
  if (IsEnding(endingIdx())) introIdx = kIntroSoundOf[static_cast<std::size_t>(endingIdx())];
  PlayFrom(reactionIntroSounds, introIdx, "intro sound");
  co_await engine::Seconds(kSecondsBeforeVoice);
  Say(ClipFrom(reactionSounds, endingIdx(), "reaction voice"));
  // The countdown starts along with the voice, one second in, and does not wait for the voice to
  // end.
  autoMoveCoroutine = StartRoutine(AutoMove());
  co_await engine::Until([this] { return !Speaking(); });
  Say(anotherPizzaLine);
}

// An empty line leaves quietAt_ as it was, so a missing voice clip causes no silence to wait
// through. A 2 second line said at time 10 keeps him busy until 12.
void EndingCanvas::Say(const Clip& line) {
  if (!line) return;
  LumoSoundManager::Instance()->PlaySound(line, 1);
  quietAt_ = engine::Time::time() + line->length;
}

bool EndingCanvas::Speaking() const { return engine::Time::time() < quietAt_; }

std::vector<std::string> EndingCanvas::ThingsOnThePizza() const {
  std::vector<std::string> things;
  PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
  if (const engine::GameObject* pizza = kitchen ? kitchen->pizzaObj.get() : nullptr)
    CollectToppings(*pizza, things);
  if (const SauceInfo* sauce = FindSauce(endingIdx())) things.emplace_back(sauce->name);
  return things;
}

// The bite and the munch happen even while Maru speaks; only the naming is dropped. The list is
// built afresh on each tap, and the remainder keeps the index inside it: with three things, named_
// 0, 1, 2, 3 picks entries 0, 1, 2, 0.
void EndingCanvas::FeedMaru() {
  PizzaPortrait* picture = portrait.get();
  if (!picture || !picture->Bite()) return;  // nothing left where he bit
  if (munchSound) LumoSoundManager::Instance()->PlaySound(munchSound, 1);
  if (Speaking()) return;
  const std::vector<std::string> things = ThingsOnThePizza();
  const std::string name =
      things.empty() ? kPlainLine : things[static_cast<std::size_t>(named_) % things.size()];
  const auto line = eatLines.find(name);
  if (line == eatLines.end() || !line->second) {
    Log::Warning("EndingCanvas: Maru has no line for " + name);
    return;
  }
  ++named_;
  // He names it once the crunch is over; until then he counts as speaking already.
  const float chew = munchSound ? static_cast<float>(munchSound->length) : 0.0f;
  // At time 10, with a 0.5 second munch and a 2 second line, this gives 12.5. SayAfter speaks at
  // about 10.5 and Say arrives at the same end, so a tap in between cannot start a second name.
  quietAt_ = engine::Time::time() + chew + line->second->length;
  (void)StartRoutine(SayAfter(line->second, chew));
}

// Takes the clip by value because the routine goes on after FeedMaru has returned and needs its
// own share of it.
engine::Routine EndingCanvas::SayAfter(Clip line, float seconds) {
  co_await engine::Seconds(seconds);
  Say(line);
}

// Shows 5, 4, 3, 2, 1 for a second each, so the scene loads five seconds after the start. A
// missing text hides the numbers but does not stop the countdown.
engine::Routine EndingCanvas::AutoMove() {
  for (int n = kCountdownFrom; n > 0; --n) {
    if (engine::Text* text = countText.get()) text->text = std::to_string(n);
    co_await engine::Seconds(1);
  }
  engine::SceneManager::LoadScene("PizzaScene");
}

// Checked every frame, so a finger held on the screen keeps the countdown at 5.
void EndingCanvas::Update() {
  if (engine::Input::touchCount() > 0) ResetAutoMove();
}

void EndingCanvas::ResetAutoMove() {
  // Without this check, a touch during the first second would start a countdown early, and
  // Reaction would then start another and lose the handle to the first.
  if (!autoMoveCoroutine.IsRunning()) return;
  StopRoutine(autoMoveCoroutine);
  autoMoveCoroutine = StartRoutine(AutoMove());
}

// Plays past Say and quietAt_, so the touch sound is heard even while Maru speaks and does not
// delay his lines.
void EndingCanvas::TouchReaction() {
  if (engine::Animator* animator = reactionObjAnimator.get()) animator->SetTrigger("tap");
  PlayFrom(touchSounds, endingIdx(), "touch sound");
}

// The index belongs to the run and outlives this component, so it is cleared here. The countdown
// is stopped too, so that it cannot load the scene after the ending has been left.
void EndingCanvas::OnDisable() {
  ShowPortrait(false);
  endingIdx() = -1;
  if (autoMoveCoroutine.IsRunning()) StopRoutine(autoMoveCoroutine);
}
