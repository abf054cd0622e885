/*
 * Dresses the continue button when the canvas wakes, giving it a normal and a pressed picture.
 */
#include "game/runner/replay_canvas.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/button_state_pictures.hpp"
#include "engine/ui/graphic.hpp"

void ReplayCanvas::Awake() {
  engine::GameObject* button = adsBtn.get();
  auto* image = button ? button->GetComponent<engine::Image>() : nullptr;
  if (!image) {
    engine::Log::Warning("ReplayCanvas: the continue button has no picture to show");
    return;
  }
  image->SetSprite(adsBtnSprite);
  auto* states = button->GetComponent<engine::ButtonStatePictures>();
  // An existing state component is reused, and its other pictures are cleared so that only the
  // pressed one is set here.
  if (!states) states = button->AddComponent<engine::ButtonStatePictures>();
  states->pressedSprite = adsBtnPressSprite;
  states->highlightedSprite.reset();
  states->selectedSprite.reset();
  states->disabledSprite.reset();
}
