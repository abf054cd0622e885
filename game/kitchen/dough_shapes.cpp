/*
 * Turns touches of the dough into growth and shape changes. OnTriggerEnter2D counts touches into
 * cycles and starts RollingCycle, which either grows the shown shape over several frames or swaps
 * it for the next. The swap that reaches the last shape runs CompleteShaping, and from then on
 * touches are ignored. The counters and scaleCoroutine are shared by these methods, and the handle
 * keeps two growths from running at once.
 */
#include "game/kitchen/dough_shapes.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/dough_manager.hpp"
#include "game/kitchen/mix_manager.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using Lumora::Util::LumoSoundManager;

namespace {

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
  LumoSoundManager::Instance()->PlaySound(clip, 1);
}

// Callers use the manager only for its sounds, so without one the dough can still be shaped in
// silence.
DoughManager* Manager() {
  DoughManager* manager = DoughManager::Instance().get();
  if (!manager) Log::Error("dough: no dough manager");
  return manager;
}

}  // namespace

void dough::Awake() {
  if (PizzaSceneManager::curDough() != DoughType::RainBow) return;
  // Every shape, the hidden ones too, so each appears rainbow-coloured when its turn comes.
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    auto* image = shapes[i] ? shapes[i]->GetComponent<engine::Image>() : nullptr;
    if (!image) continue;
    if (i >= rainBowDoghs.size()) {
      Log::Warning("dough: no rainbow picture for shape " + std::to_string(i));
      continue;
    }
    image->SetSprite(rainBowDoghs[i]);
  }
}

engine::GameObject* dough::ShapeAt(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= shapes.size()) return nullptr;
  return shapes[static_cast<std::size_t>(index)].get();
}

// Adding 1 on the left avoids subtracting from an unsigned size of zero: an empty list gives 1 >=
// 0, counts as finished, and touches do nothing.
bool dough::OnLastShape() const {
  return static_cast<std::size_t>(curActivateDough) + 1 >= shapes.size();
}

// Any collider that enters counts; the scene keeps every collider but the rolling pin's
// away from the dough while it is being shaped.
void dough::OnTriggerEnter2D(engine::Collider2D& /*other*/) {
  if (OnLastShape()) return;
  if (DoughManager* manager = Manager()) Play(manager->step2_roller);
  // The count starts at 1, so touches one and two raise it to 3 and the third ends the cycle. It
  // is then set to 0 and raised to 1 by the line at the end, ready for three more touches.
  if (curDouchCnt >= kTouchesPerCycle) {
    curDouchCnt = 0;
    doughCnt += 1;
    // A cycle that ends while the shape is still growing counts, but waits for the next.
    if (!scaleCoroutine.IsRunning()) scaleCoroutine = StartRoutine(RollingCycle());
  }
  curDouchCnt += 1;
}

engine::Routine dough::RollingCycle() {
  if (DoughManager* manager = Manager()) Play(manager->step2_doughbigger);
  // The count can pass 3: if the third cycle ends during a growth, no routine starts for it, and
  // the fourth cycle makes the swap with a count of 4.
  if (doughCnt >= kCyclesPerShape) {
    if (!OnLastShape()) SwitchToNextShape();
    scaleCoroutine.reset();
    co_return;
  }
  const engine::Ref<engine::GameObject> shape = ShapeAt(curActivateDough);
  if (!shape) {
    Log::Warning("dough: no shape " + std::to_string(curActivateDough));
    co_return;
  }
  // Growth compounds: a shape at scale 1 ends its first growth at 1.05 and its second at 1.1025.
  // The scale rises by 1 per second, so the first takes about 0.05 seconds.
  const float target = shape->transform().localScale().x * sclaeRate;
  while (true) {
    const engine::Vec3 grown =
        shape->transform().localScale() + engine::Vec3{1, 1, 1} * engine::Time::deltaTime();
    shape->transform().SetLocalScale(grown);
    co_await engine::NextFrame{};
    // The shape may have been destroyed during the wait, so it is tested again before use.
    if (!shape) co_return;
    if (shape->transform().localScale().x >= target) {
      // Lands exactly on the target, whatever the last frame overshot.
      shape->transform().SetLocalScale({target, target, target});
      scaleCoroutine.reset();
      co_return;
    }
  }
}

// Clearing doughCnt makes the new shape need its own three cycles. OnLastShape reads
// curActivateDough, so it is asked only after the index has moved on.
void dough::SwitchToNextShape() {
  if (engine::Slider* gauge = slider.get()) gauge->SetValue(gauge->value() + kShapeProgress);
  doughCnt = 0;
  if (engine::GameObject* shown = ShapeAt(curActivateDough)) shown->SetActive(false);
  curActivateDough += 1;
  if (engine::GameObject* next = ShapeAt(curActivateDough)) next->SetActive(true);
  if (OnLastShape()) CompleteShaping();
}

void dough::CompleteShaping() {
  if (engine::Animator* particles = particleAnim.get()) {
    particles->gameObject().SetActive(true);
    particles->SetTrigger("circle");
  }
  // Only the first active and enabled pin is put away; the rest of the list is left untouched.
  Stick* live = nullptr;
  for (const engine::Ref<Stick>& ref : rollingPins)
    if (Stick* pin = ref.get(); pin && pin->isActiveAndEnabled()) {
      live = pin;
      break;
    }
  if (live) {
    engine::GameObject& pin = live->gameObject();
    pin.SetActive(false);
    Log::Info(pin.name() + "name----");
  } else {
    Log::Warning("dough: no rolling pin to put away");
  }
  Log::Info("다음 단계로 이동가능");
  PizzaSceneManager* scene = PizzaSceneManager::Instance().get();
  if (scene && scene->checkBtn)
    scene->checkBtn->SetActive(true);
  else
    Log::Error("dough: no check button to show");
  if (MixManager* mix = MixManager::Instance().get())
    Play(mix->step1_checkbutton);
  else
    Log::Error("dough: no mix manager for the completion sound");
}
