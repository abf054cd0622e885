/*
 * Runs the baking step as a timed balancing act: the marker climbs by itself while TemperatureUp
 * and TemperatureDown push it about until the time is up. Start leads through SettingOven to
 * EnterOven, whose last act is to set isBurn; until then Update does nothing. Update turns the
 * marker's height into volume, which sets the fire's loudness and, in FinishBaking, the baking
 * result. canNextStep closes the step: it refuses further presses and keeps the finish from
 * starting twice.
 */
#include "game/kitchen/oven_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "game/kitchen/cutting_manager.hpp"
#include "game/kitchen/oven_faded_images.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/kitchen/source_manager.hpp"
#include "game/sound/lumo_sound_manager.hpp"

using engine::Log;
using engine::Time;
using Lumora::Util::LumoSoundManager;

namespace {

constexpr engine::Vec3 kPizzaAtOvenDoor{146, -415, -15};
constexpr float kPizzaScale = 0.9f;
// From alpha 1 down to -0.1, this takes about 0.37 seconds.
constexpr float kFadePerSecond = 3;
// The fade runs a little past clear, so the last frame is surely invisible.
constexpr float kFadedAlpha = -0.1f;

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.get()) o->SetActive(shown);
}

}  // namespace

void OvenManager::Awake() {
  // At 36 degrees a second the clock hand makes a full turn in ten seconds.
  secRotateDegre = 36;
  // The marker's whole travel. Update divides by it, so it must be set before baking starts and
  // must not be zero.
  L = maxY - minY;
  if (engine::AudioSource* fire = audioSourceFire.get()) fire->SetClip(step5_fire);
  if (engine::AudioSource* timer = audioSourceTimer.get()) timer->SetClip(step5_clock);
  PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
  if (kitchen && kitchen->checkBtn)
    kitchen->checkBtn->SetActive(false);
  else
    Log::Error("OvenManager: no kitchen check button to hide");
}

void OvenManager::Start() {
  // Update leaves the face alone until baking starts, so the first one is set here.
  ShowMarkerFace(MarkerY());
  SettingOven();
}

void OvenManager::SettingOven() {
  PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get();
  // Kept as a Ref because EnterOven looks the pizza up again after its waits, when it may be gone.
  newPizza = kitchen ? kitchen->pizzaObj : nullptr;
  engine::GameObject* pizza = newPizza.get();
  if (!pizza) {
    // Without a pizza the bake still runs, so the kitchen does not get stuck here.
    Log::Error("OvenManager: no pizza to put in the oven");
  } else {
    // Drawn before the pizza fades into the oven: the window shows it as it was made.
    if (PizzaPortrait* window = ovenPizza.get()) window->Refresh(*pizza);
    pizza->transform().SetLocalPosition(kPizzaAtOvenDoor);
    pizza->transform().SetLocalScale(engine::Vec3::One() * kPizzaScale);
  }
  (void)StartRoutine(EnterOven());
}

// For a pizza at full alpha, the one-second wait, the fade and the short pause put the start of
// baking about 1.5 seconds after the call.
engine::Routine OvenManager::EnterOven() {
  std::vector<engine::Ref<engine::Image>> images;
  if (engine::GameObject* pizza = newPizza.get()) images = OvenFadedImages(*pizza);
  co_await engine::Seconds(1);
  // Without a pizza the list stays empty, and front() must not be called on an empty vector.
  if (!images.empty()) {
    // The pizza's own picture comes first in the list and times the fade for all of them. The loop
    // also ends if that picture is destroyed; the others are checked one by one.
    while (images.front() && images.front()->color.a >= kFadedAlpha) {
      const float fade = kFadePerSecond * Time::deltaTime();
      for (auto& ref : images)
        if (engine::Image* image = ref.get()) image->color.a -= fade;
      co_await engine::NextFrame{};
    }
  }
  // The pizza is hidden by its scale, not switched off, so it needs a scale again before it can be
  // seen.
  if (engine::GameObject* pizza = newPizza.get())
    pizza->transform().SetLocalScale(engine::Vec3::Zero());
  co_await engine::Seconds(0.1f);
  Show(burnObj, true);
  // From here Update runs the clock and the drift, and TemperatureDown accepts presses.
  isBurn = true;
}

// With no marker the height reads as minY, so volume stays 0 and the bake still runs to its end.
float OvenManager::MarkerY() const {
  engine::GameObject* marker = go_temperatureState.get();
  return marker ? marker->transform().localPosition().y : minY;
}

void OvenManager::SetMarkerY(float y) {
  if (engine::GameObject* marker = go_temperatureState.get()) {
    engine::Vec3 p = marker->transform().localPosition();
    p.y = y;
    marker->transform().SetLocalPosition(p);
  }
}

void OvenManager::Update() {
  if (!isBurn) return;
  float y = MarkerY();
  l = y - minY;
  // 0 at minY, 0.5 halfway, 1 at maxY. A press can carry the marker past either end, so the value
  // may leave that range.
  volume = l / L;
  engine::AudioSource* fire = audioSourceFire.get();
  engine::AudioSource* timer = audioSourceTimer.get();
  if (fire) fire->SetVolume(volume);

  // Tested after volume is refreshed, so the result is judged from where the marker finally
  // stands. Update keeps coming here afterwards, and canNextStep lets only the first pass start
  // the finish.
  if (elapsedTime > time) {
    if (!canNextStep) {
      canNextStep = true;
      (void)StartRoutine(FinishBaking());
    }
    return;
  }
  if (y < maxY) SetMarkerY(y + temperatureSpeed * Time::deltaTime());

  elapsedTime += Time::deltaTime();
  // The minus sign turns the hand clockwise: after 2.5 seconds it stands at -90 degrees.
  if (engine::GameObject* hand = timeObj.get())
    hand->transform().SetLocalEulerAngles({0, 0, -elapsedTime * secRotateDegre});

  if (fire && !fire->isPlaying()) fire->Play();
  if (timer && !timer->isPlaying()) timer->Play();

  // Read again, because the drift above may have moved the marker since y was taken.
  CheckGreenZone(MarkerY());
}

void OvenManager::CheckGreenZone(float y) {
  if (kGreenLow < y && y < kGreenHigh) {
    // goodState holds the answer of the previous check, so the chime plays on entering the green
    // and not on every frame inside it.
    if (!goodState) {
      Show(upGlowObj, false);
      Show(downGlowObj, false);
      goodState = true;
      LumoSoundManager::Instance()->PlaySound(step5_greenzone, 1);
      Show(glowObj, true);
    }
  } else {
    // Has to come before goodState is cleared below: it is still true only on the check that finds
    // the marker has just left. Leaving earlier than the last kWarningSeconds makes no sound.
    if (goodState && elapsedTime >= time - kWarningSeconds) {
      if (step5_warning)
        LumoSoundManager::Instance()->PlaySound(step5_warning, 1);
      else
        Log::Warning("OvenManager: no warning sound for a marker leaving the green");
    }
    Show(glowObj, false);
    goodState = false;
  }
  ShowMarkerFace(y);
  if (y < kGreenLow) {
    Show(upGlowObj, true);
    Show(downGlowObj, false);
  } else if (y > kGreenHigh) {
    Show(upGlowObj, false);
    Show(downGlowObj, true);
  }
}

void OvenManager::ShowMarkerFace(float y) {
  engine::Image* face = markerFace.get();
  if (!face) return;
  // Both edges count as outside the green, matching the strict comparisons in CheckGreenZone. A
  // face without a sprite leaves the present one showing.
  const auto& wanted = y >= kGreenHigh  ? markerWorried
                       : y <= kGreenLow ? markerSleepy
                                        : markerHappy;
  if (wanted && face->sprite != wanted) face->sprite = wanted;
}

void OvenManager::TemperatureUp() {
  // Unlike cooling, heating is accepted before isBurn is set, so the marker can start the bake
  // already raised.
  if (canNextStep || temperatureMoveCouroutine.IsRunning()) return;
  temperatureMoveCouroutine = StartRoutine(TemperatureMove(true));
}

void OvenManager::TemperatureDown() {
  // The marker can only be cooled once the pizza is inside.
  if (!isBurn || canNextStep || temperatureMoveCouroutine.IsRunning()) return;
  temperatureMoveCouroutine = StartRoutine(TemperatureMove(false));
}

engine::Routine OvenManager::TemperatureMove(bool up) {
  // The buttons click as the sauce buttons do.
  if (SourceManager* sauce = SourceManager::Instance().get())
    LumoSoundManager::Instance()->PlaySound(sauce->step3_selectsauce, 1);
  else
    Log::Warning("OvenManager: no sauce step to borrow the button click from");
  const float y = MarkerY();
  // A press may carry the marker up to one step past either end of the scale.
  if (up && y < maxY) SetMarkerY(y + temperatureValue);
  if (!up && y > minY) SetMarkerY(y - temperatureValue);
  ShowMarkerFace(MarkerY());
  temperatureMoveCouroutine.reset();
  co_return;
}

engine::Routine OvenManager::FinishBaking() {
  // A volume exactly on either bound counts as well baked. The result is written before the wait,
  // so it is in place when DoNextStep is called.
  if (volume < kUnderBakedBelow)
    CuttingManager::goodBurn() = -1;
  else if (volume > kBurntAbove)
    CuttingManager::goodBurn() = 1;
  else
    CuttingManager::goodBurn() = 0;
  LumoSoundManager::Instance()->PlaySound(step5_gameend, 1);
  co_await engine::Seconds(kSecondsToCutting);
  if (PizzaSceneManager* kitchen = PizzaSceneManager::Instance().get())
    kitchen->DoNextStep();
  else
    Log::Error("OvenManager: no kitchen to move on to the cutting");
}
