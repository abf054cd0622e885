// The oven step: the oven with its baking picture and clock, the thermometer with its
// green zone and marker, and the up and down buttons a child holds.
#include "content/kitchen/kitchen_scene.hpp"
#include "content/ui_builders.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/raw_image.hpp"
#include "game/kitchen/oven_glow_pulse.hpp"
#include "game/kitchen/oven_hold_button.hpp"
#include "game/kitchen/oven_manager.hpp"
#include "game/kitchen/pizza_portrait.hpp"

namespace content::kitchen {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Resources;

// The oven starts cold, at the bottom of the scale. Left alone the marker reaches the
// green zone after about four seconds and leaves it again near the end, so the pizza
// burns unless the child cools it; the glowing up button invites a warm-up first.
constexpr float kMarkerStartY = OvenManager::minY;

// The gauge is laid out in marker units (the scale from -2.68 to 2.12), drawn 100 canvas
// units to one marker unit.
constexpr float kGaugeUnitsToCanvas = 100;
constexpr engine::Vec2 kGaugeAt{-530, 30};
// The thermometer picture, placed so that its scale reads the marker's y.
constexpr engine::Vec2 kThermometerAt{0, -0.38f};
constexpr engine::Vec2 kThermometerSize{1.6f, 6.8f};
// The marker's arrow points left at the tube from its right side.
constexpr float kMarkerX = 1.05f;
constexpr engine::Vec2 kMarkerSize{1.5f, 0.7f};
// A little right of where the pizza waits, to leave the buttons room.
constexpr engine::Vec2 kOvenAt{210, 20};
constexpr engine::Vec2 kOvenSize{760, 640};
// On the rack behind the door glass, from the oven's centre; flattened as a pizza lying
// on a shelf looks from the front.
constexpr engine::Vec2 kPizzaOnRackAt{0, -96};
constexpr engine::Vec2 kPizzaOnRackSize{330, 130};
constexpr int kPizzaOnRackPixels = 320;  // drawn about as wide as it shows
constexpr engine::Vec2 kUpAt{-240, 110};
constexpr engine::Vec2 kDownAt{-240, -110};

constexpr Color kButtonGlow{1.0f, 0.82f, 0.15f, 1};
constexpr Color kZoneGlow{0.45f, 1.0f, 0.25f, 1};

GameObject* Glow(const std::string& name, GameObject* parent, engine::Vec2 at, engine::Vec2 size,
                 Color color) {
  GameObject* glow = MakeRect(name, parent, {0.5f, 0.5f}, at, size);
  AddImage(glow, "images/kitchen/glow", color)->raycastTarget = false;
  glow->AddComponent<OvenGlowPulse>();
  glow->SetActive(false);
  return glow;
}

OvenHoldButton* HoldButton(const std::string& name, GameObject* parent, engine::Vec2 at,
                           const std::string& picture) {
  GameObject* button = MakeRect(name, parent, {0.5f, 0.5f}, at, {160, 160});
  AddImage(button, picture);
  return button->AddComponent<OvenHoldButton>();
}

engine::AudioSource* LoopingPlayer(const std::string& name, GameObject* parent) {
  auto* player = GameObject::Create(name, parent)->AddComponent<engine::AudioSource>();
  player->loop = true;
  return player;
}

}  // namespace

void BuildOvenStep(KitchenScene& kitchen) {
  GameObject* step = kitchen.step(StepType::Oven);
  auto* oven = step->AddComponent<OvenManager>();

  AddImage(MakeRect("ovenBody", step, {0.5f, 0.5f}, kOvenAt, kOvenSize),
           "images/kitchen/oven/oven");
  GameObject* baking = MakeRect("burnObj", step, {0.5f, 0.5f}, kOvenAt, kOvenSize);
  AddImage(baking, "images/kitchen/oven/oven_baking")->raycastTarget = false;
  // The child's pizza on the rack, seen from the front: its picture laid flat.
  GameObject* onRack =
      MakeRect("ovenPizza", baking, {0.5f, 0.5f}, kPizzaOnRackAt, kPizzaOnRackSize);
  auto* portrait = onRack->AddComponent<PizzaPortrait>();
  portrait->side = kPizzaOnRackPixels;
  onRack->AddComponent<engine::RawImage>()->source = portrait;
  oven->ovenPizza = portrait;
  baking->SetActive(false);

  // Beside the oven, below the corner where Maru's guide face sits.
  GameObject* clock = MakeRect("ovenClock", step, {0.5f, 0.5f}, {668, -10}, {190, 190});
  AddImage(clock, "images/kitchen/oven/clock");
  // Same frame as the clock, turning about its centre.
  GameObject* hand = MakeFill("timeObj", clock);
  AddImage(hand, "images/kitchen/oven/clock_hand")->raycastTarget = false;

  GameObject* gauge = MakeRect("temperatureGauge", step, {0.5f, 0.5f}, kGaugeAt,
                               {kThermometerSize.x, kThermometerSize.y});
  gauge->transform().SetLocalScale({kGaugeUnitsToCanvas, kGaugeUnitsToCanvas, 1});
  AddImage(MakeRect("thermometer", gauge, {0.5f, 0.5f}, kThermometerAt, kThermometerSize),
           "images/kitchen/oven/thermometer")
      ->raycastTarget = false;
  const float zoneMiddle = (OvenManager::kGreenLow + OvenManager::kGreenHigh) / 2;
  const float zoneHeight = OvenManager::kGreenHigh - OvenManager::kGreenLow;
  GameObject* zoneGlow =
      Glow("glowObj", gauge, {0, zoneMiddle}, {3.0f, zoneHeight + 1.4f}, kZoneGlow);
  AddImage(MakeRect("greenZone", gauge, {0.5f, 0.5f}, {0, zoneMiddle}, {1.2f, zoneHeight}),
           "images/kitchen/oven/green_zone", {1, 1, 1, 0.85f})
      ->raycastTarget = false;
  GameObject* marker =
      MakeRect("go_temperatureState", gauge, {0.5f, 0.5f}, {kMarkerX, kMarkerStartY}, kMarkerSize);
  engine::Image* face = AddImage(marker, "images/kitchen/oven/marker");
  face->raycastTarget = false;
  oven->markerFace = face;
  oven->markerHappy = Resources::Load<engine::Sprite>("images/kitchen/oven/marker");
  oven->markerWorried = Resources::Load<engine::Sprite>("images/kitchen/oven/marker_worried");
  oven->markerSleepy = Resources::Load<engine::Sprite>("images/kitchen/oven/marker_sleepy");

  GameObject* upGlow = Glow("upGlowObj", step, kUpAt, {250, 250}, kButtonGlow);
  OvenHoldButton* up = HoldButton("upBtn", step, kUpAt, "images/kitchen/oven/btn_up");
  GameObject* downGlow = Glow("downGlowObj", step, kDownAt, {250, 250}, kButtonGlow);
  OvenHoldButton* down = HoldButton("downBtn", step, kDownAt, "images/kitchen/oven/btn_down");
  engine::Ref<OvenManager> manager(oven);
  up->onPress.AddListener([manager] {
    if (manager) manager->TemperatureUp();
  });
  down->onPress.AddListener([manager] {
    if (manager) manager->TemperatureDown();
  });

  oven->go_temperatureState = marker;
  oven->burnObj = baking;
  oven->timeObj = hand;
  oven->upGlowObj = upGlow;
  oven->downGlowObj = downGlow;
  oven->glowObj = zoneGlow;
  oven->audioSourceFire = LoopingPlayer("audioSourceFire", step);
  oven->audioSourceTimer = LoopingPlayer("audioSourceTimer", step);
  oven->step5_fire = Resources::Load<engine::AudioClip>("Sounds/game/step5/step5_fire");
  oven->step5_clock = Resources::Load<engine::AudioClip>("Sounds/game/step5/step5_clock");
  oven->step5_gameend = Resources::Load<engine::AudioClip>("Sounds/game/step5/step5_gameend");
  oven->step5_greenzone = Resources::Load<engine::AudioClip>("Sounds/game/step5/step5_greenzone");
  oven->step5_warning = Resources::Load<engine::AudioClip>("Sounds/game/step5/step5_warning");
}

}  // namespace content::kitchen
