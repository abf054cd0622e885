/*
 * Animates the kitchen's hints and fills a popup with pictures and speech in the content language.
 * The animations are coroutines that yield between changes, and the glows scale their alpha steps
 * by frame time, so their speed does not depend on frame rate. GlowController pulses its images
 * one after another and skips hidden ones, while GlowObj pulses its own image for as long as it is
 * enabled.
 */
#include "game/kitchen/tutorial_hints.hpp"

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "game/services/platform/language.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Color;
using engine::NextFrame;
using engine::Time;

namespace {
constexpr Color kClearWhite{1, 1, 1, 0};
}

void TutorialController::Awake() { image = gameObject().GetComponent<engine::Image>(); }

void TutorialController::Start() { (void)StartRoutine(Flip()); }

// Only the first two pictures take turns, half a second each; more are ignored.
engine::Routine TutorialController::Flip() {
  if (tutoImages.size() < 2) {
    engine::Log::Warning("TutorialController on " + name() + " needs two hint pictures");
    co_return;
  }
  while (true) {
    if (engine::Image* picture = image.get()) picture->SetSprite(tutoImages[flag ? 0 : 1]);
    flag = !flag;
    co_await engine::Seconds(0.5f);
  }
}

void GlowController::Awake() {
  if (Instance()) return;
  Instance() = this;
  for (auto& ref : glowImages)
    if (engine::Image* glow = ref.get()) glow->color = kClearWhite;
}

void GlowController::Start() {
  // A controller that found another one registered in Awake stays idle.
  if (Instance().get() == this) (void)StartRoutine(GlowCycle());
}

// Hiding the object is what removes a glow from the cycle: Pulse passes over it from its next
// turn, and the others carry on.
void GlowController::StopGlowAnim(int idx) {
  if (idx < 0 || static_cast<std::size_t>(idx) >= glowImages.size()) {
    engine::Log::Warning("GlowController: no glow " + std::to_string(idx));
    return;
  }
  if (engine::Image* glow = glowImages[static_cast<std::size_t>(idx)].get())
    glow->gameObject().SetActive(false);
}

void GlowController::StopAllGlowAnim() {
  for (auto& ref : glowImages)
    if (engine::Image* glow = ref.get()) glow->gameObject().SetActive(false);
}

engine::Routine GlowController::GlowCycle() {
  if (glowImages.empty()) co_return;
  while (true)
    for (std::size_t i = 0; i < glowImages.size(); ++i) co_await Pulse(i);
}

engine::Routine GlowController::Pulse(std::size_t i) {
  engine::Image* glow = glowImages[i].get();
  // That frame matters when all glows are hidden: GlowCycle would otherwise loop forever without
  // yielding and freeze the game.
  if (!glow || !glow->gameObject().activeSelf()) {
    co_await NextFrame{};  // a skipped glow still costs the cycle one frame
    co_return;
  }
  // The image may be destroyed while the routine waits, so it is tested again after each frame. At
  // 3.5 per second, the rise to 0.9 takes about 0.26 seconds and the fall to 0.1 about 0.23.
  engine::Ref<engine::Image> ref(glow);
  while (ref && ref->color.a < 0.9f) {
    ref->color.a += Time::deltaTime() * 3.5f;
    co_await NextFrame{};
  }
  while (ref && ref->color.a > 0.1f) {
    ref->color.a -= Time::deltaTime() * 3.5f;
    co_await NextFrame{};
  }
  if (ref) ref->color = kClearWhite;
}

void GlowObj::Awake() { image = gameObject().GetComponent<engine::Image>(); }

void GlowObj::OnEnable() {
  // Two routines at once would both change the same alpha.
  if (pulse_.IsRunning()) StopRoutine(pulse_);
  if (engine::Image* picture = image.get()) picture->color = kClearWhite;
  pulse_ = StartRoutine(Pulse());
}

void GlowObj::OnDisable() {
  if (pulse_.IsRunning()) StopRoutine(pulse_);
}

engine::Routine GlowObj::Pulse() {
  // Runs until the component is switched off (OnDisable stops it) or its object is hidden.
  while (isActiveAndEnabled()) {
    while (isActiveAndEnabled() && image && image->color.a < 0.9f) {
      image->color.a += Time::deltaTime() * 2;
      co_await NextFrame{};
    }
    while (isActiveAndEnabled() && image && image->color.a > 0.1f) {
      image->color.a -= Time::deltaTime() * 2;
      co_await NextFrame{};
    }
    // With no image both inner loops are skipped, and the outer one would spin without ever
    // yielding.
    if (!image) co_return;
  }
}

void CommingSoonPopup::Start() {
  using Lumora::Util::LumoLanguageManager;
  using Lumora::Util::LumoResourceLoader;
  const LanguageId language = LumoLanguageManager::ContentsLanguage();
  engine::Log::Info(std::string(engine::SystemLanguageName(language)));
  if (engine::Image* t = title.get())
    t->SetSprite(LumoResourceLoader::Load<engine::Sprite>("images/popup/img_title", language));
  if (engine::Image* d = desc.get())
    d->SetSprite(
        LumoResourceLoader::Load<engine::Sprite>("images/popup/img_speech bubble", language));
  clip = LumoResourceLoader::Load<engine::AudioClip>("Sounds/popup/01.comingsoon", language);
  Lumora::Util::LumoSoundManager::Instance()->PlaySound(clip, 1);
}

void CommingSoonPopup::CloseBtn() {
  Lumora::Util::LumoSoundManager::Instance()->PlaySound(btnClip, 1);
  // Destroys the whole popup object, not just this component.
  engine::World::Require().Destroy(&gameObject());
}

namespace {

// The glow hints of this run's kitchen, or none.
struct GlowControllerRunState {
  engine::Ref<GlowController> Instance;
};

}  // namespace

engine::Ref<GlowController>& GlowController::Instance() {
  return engine::RunState<GlowControllerRunState>().Instance;
}
