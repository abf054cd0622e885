#pragma once
// The oven: the pizza slides in and bakes for ten seconds while a temperature marker rises
// by itself. The child keeps it in the green zone with the up and down buttons; where it
// stands when the time is up decides how the pizza is baked, and the kitchen moves on to
// the cutting two seconds later.
#include <memory>
#include <vector>

#include "engine/audio/audio_source.hpp"
#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"
#include "engine/ui/graphic.hpp"
#include "game/kitchen/pizza_portrait.hpp"

class OvenManager : public engine::Component {
 public:
  // The scale of the marker's local y.
  static constexpr float minY = -2.68f;
  static constexpr float maxY = 2.12f;
  static constexpr float time = 10;  // the bake, in seconds
  // The green zone, open at both ends.
  static constexpr float kGreenLow = -1.15f;
  static constexpr float kGreenHigh = 0.15f;
  // The baking result by the marker's share of the scale.
  static constexpr float kUnderBakedBelow = 0.36f;
  static constexpr float kBurntAbove = 0.63f;
  static constexpr float kSecondsToCutting = 2;
  // Leaving the green this close to the end plays the warning: there is still time to
  // bring the marker back, and a child needs to hear that now.
  static constexpr float kWarningSeconds = 3;

  // Set by the scene.
  engine::Ref<engine::GameObject> go_temperatureState;  // local y is the temperature
  engine::Ref<engine::GameObject> burnObj;
  engine::Ref<PizzaPortrait> ovenPizza;     // the child's pizza seen through the oven's window
  engine::Ref<engine::GameObject> timeObj;  // the clock hand
  std::shared_ptr<engine::AudioClip> step5_fire;
  std::shared_ptr<engine::AudioClip> step5_clock;
  std::shared_ptr<engine::AudioClip> step5_gameend;
  std::shared_ptr<engine::AudioClip> step5_greenzone;
  engine::Ref<engine::AudioSource> audioSourceFire;
  engine::Ref<engine::AudioSource> audioSourceTimer;
  engine::Ref<engine::GameObject> upGlowObj;
  engine::Ref<engine::GameObject> downGlowObj;
  engine::Ref<engine::GameObject> glowObj;  // the green-zone glow
  // The marker's face shows how the pizza feels: happy in the green, worried when too
  // hot, sleepy when too cool.
  engine::Ref<engine::Image> markerFace;
  std::shared_ptr<engine::Sprite> markerHappy;
  std::shared_ptr<engine::Sprite> markerWorried;
  std::shared_ptr<engine::Sprite> markerSleepy;
  std::shared_ptr<engine::AudioClip> step5_warning;  // soft, when the green is left late
  float temperatureValue = 0.5f;                     // one button press
  float temperatureSpeed = 0.35f;                    // the rise by itself, per second

  engine::Ref<engine::GameObject> newPizza;
  bool isBurn = false;  // in the oven and baking
  float elapsedTime = 0;
  float secRotateDegre = 0;  // clock-hand degrees per second of baking
  bool goodState = true;     // in the green zone at the last check
  bool canNextStep = false;  // the bake is over
  float l = 0;               // the marker's height above the bottom of the scale
  float L = 0;               // the span of the scale
  float volume = 0;          // l / L: the fire's loudness and the baking measure
  engine::RoutineHandle temperatureMoveCouroutine;

  void Awake() override;
  void Start() override;
  void Update() override;

  void TemperatureUp();
  void TemperatureDown();

 private:
  void SettingOven();
  engine::Routine EnterOven();
  engine::Routine TemperatureMove(bool up);
  engine::Routine FinishBaking();
  [[nodiscard]] float MarkerY() const;
  void SetMarkerY(float y);
  void CheckGreenZone(float y);
  void ShowMarkerFace(float y);
};
