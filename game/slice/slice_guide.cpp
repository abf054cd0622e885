/*
 * Runs two clocks from Update: the time without a touch, which brings back the spoken line and the
 * hand, and the time into the current drawing, which places the hand along the stroke. The stroke
 * is looked up again on each move from the level number and the game's cut count, so the hand
 * follows the game without being told of a cut. A missing hand or guide line just leaves that part
 * undrawn.
 */
#include "game/slice/slice_guide.hpp"

#include <algorithm>

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/services/platform/language.hpp"
#include "game/slice/globals.hpp"
#include "game/slice/pizza_levels.hpp"
#include "game/sound/lumo_sound_manager.hpp"
#include "game/sound/sound_volumes.hpp"
#include "game/sound/voice_turn.hpp"

using Lumora::Util::LumoLanguageManager;
using Lumora::Util::LumoResourceLoader;
using Lumora::Util::LumoSoundManager;

namespace {

// The hand picture's fingertip, from its middle, in world units at 100 pixels a unit.
constexpr engine::Vec2 kFingertip{-0.39f, 0.49f};

}  // namespace

void SliceGuide::Start() {
  line_ = LumoResourceLoader::Load<engine::AudioClip>(kLinePath,
                                                      LumoLanguageManager::ContentsLanguage());
  if (!line_) engine::Log::Warning(std::string("SliceGuide: no spoken line at ") + kLinePath);
  HideHand();
  Say();
  if (Globals::CURRENT_LEVEL() == kFirstLevel) ShowHand();
}

void SliceGuide::Update() {
  const bool touched = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButton(0);
  // A held press counts too, so the idle time starts only after the release.
  if (touched) {
    idleSeconds_ = 0;
    HideHand();
    return;
  }
  if (handShown()) MoveHand();
  idleSeconds_ += engine::Time::deltaTime();
  if (idleSeconds_ >= kIdleSeconds) {
    // Starting again from zero repeats the line every 8 seconds while nobody touches.
    idleSeconds_ = 0;
    Say();
    ShowHand();
  }
}

bool SliceGuide::handShown() const {
  const engine::GameObject* h = hand.get();
  return h && h->activeSelf();
}

void SliceGuide::Say() {
  if (!line_) return;
  // One line at a time: a newer request replaces one still waiting.
  StopRoutine(pending_);
  pending_ = StartRoutine(Lumora::Util::SayWhenNoVoiceSpeaks(line_, kMostWaitSeconds));
}

void SliceGuide::ShowHand() {
  const Game* level = game.get();
  // Between two pizzas there is nothing to cut.
  if (!level || !level->CheckCuts()) return;
  drawnSeconds_ = 0;
  if (engine::GameObject* h = hand.get()) h->SetActive(true);
  if (Line* l = guideLine.get()) l->gameObject().SetActive(true);
  // Placed at once, so the hand does not appear where it was last left.
  MoveHand();
}

void SliceGuide::HideHand() {
  if (engine::GameObject* h = hand.get(); h && h->activeSelf()) h->SetActive(false);
  if (Line* l = guideLine.get(); l && l->gameObject().activeSelf())
    l->gameObject().SetActive(false);
}

void SliceGuide::MoveHand() {
  const Game* level = game.get();
  const engine::GameObject* holder = level ? level->container.get() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  if (!level || !holder || !camera || !level->CheckCuts()) {
    HideHand();
    return;
  }
  // The cut the child is to make next, as the level's designer meant it.
  const auto next = static_cast<std::size_t>(Game::kCutsPerPizza - level->cuts);
  // With `cuts` equal to kCutsPerPizza, `next` is 0, the first designed stroke; each cut fewer
  // moves it on by one.
  const PizzaStroke& stroke = PizzaLevels::Level(Globals::CURRENT_LEVEL()).strokes[next];
  // The pizza lies farther than the hand: each point is drawn where it is seen.
  const engine::Vec3 eye = camera->transform().position();
  const engine::Vec3 origin = holder->transform().position();
  const float pizzaDepth = origin.z - eye.z;
  auto seen = [&](engine::Vec2 p) {
    const engine::Vec3 at = origin + engine::Vec3(p);
    // Similar triangles from the eye: with drawDepth 7 and the pizza 14 away, k is 0.5, and a
    // point 2 units to the side is drawn 1 unit to the side.
    const float k = drawDepth / pizzaDepth;
    return engine::Vec2{eye.x + (at.x - eye.x) * k, eye.y + (at.y - eye.y) * k};
  };
  const engine::Vec2 from = seen(stroke.from), to = seen(stroke.to);

  drawnSeconds_ += engine::Time::deltaTime();
  if (drawnSeconds_ > kDrawSeconds + kHoldSeconds) drawnSeconds_ = 0;
  // Reaches 1 after 1.2 seconds and stays there for the 0.5 second hold, until the clock returns
  // to 0.
  const float t = std::min(drawnSeconds_ / kDrawSeconds, 1.0f);
  const engine::Vec2 tip = engine::Lerp(from, to, t);
  const float scale = drawDepth / pizzaDepth;
  if (engine::GameObject* h = hand.get()) {
    // Moves the picture's middle back by the scaled fingertip offset, so the finger, not the
    // middle, lies on the stroke.
    h->transform().SetPosition(
        {tip.x - kFingertip.x * scale, tip.y - kFingertip.y * scale, eye.z + drawDepth - 0.05f});
    h->transform().SetLocalScale({scale, scale, 1});
  }
  if (Line* l = guideLine.get()) {
    l->start = from;
    // At t = 0 the tip is still at `from`; a thousandth of the stroke keeps the line from having
    // no length.
    l->end = t > 0 ? tip : from + (to - from) * 0.001f;
    l->UpdateLine();
  }
}
