/*
 * Builds a popup in steps on a canvas made once in Awake. CreatePopup starts afresh with a message
 * and colours, AddButton appends descriptions to a list, and ShowPopup turns that list into
 * objects, lays them out and starts the fade in. Message and colours reach the screen only in
 * ShowPopup, so it comes last. A press runs the button's action and then HidePopup; both fades
 * drive the same canvas group and share one routine handle.
 */
#include "game/ui/simple_popup_manager.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"

namespace SimplePopup {
namespace {

// The run's popup manager, once one has woken.
struct SimplePopupRunState {
  engine::Ref<SimplePopupManager> instance;
};

engine::Ref<SimplePopupManager>& StoredInstance() {
  return engine::RunState<SimplePopupRunState>().instance;
}

// Buttons side by side along the panel's bottom, centred, this far apart.
constexpr float kButtonSpacing = 24;

}  // namespace

// Searches the world only while the stored reference is empty; what it finds is not stored, so the
// next call searches again.
SimplePopupManager* SimplePopupManager::Instance() {
  if (SimplePopupManager* stored = StoredInstance().get()) return stored;
  const auto found = engine::World::Require().FindComponents<SimplePopupManager>();
  return found.empty() ? nullptr : found.front();
}

void SimplePopupManager::Awake() {
  StoredInstance() = this;
  engine::GameObject* canvas = engine::Prefabs::Instantiate(kCanvasTemplate);
  _canvas = canvas;
  _buttonTemplate = kButtonTemplate;
  if (!canvas) return;  // the prefab registry logged what is missing
  // The canvas exists from now on, so until the first ShowPopup it must be invisible and let
  // touches through to what lies below.
  if (engine::CanvasGroup* group = Group()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
}

// The canvas was made without a parent, so it does not go with this object and is destroyed here.
void SimplePopupManager::OnDestroy() {
  if (engine::GameObject* canvas = _canvas.get()) engine::World::Require().Destroy(canvas);
}

engine::CanvasGroup* SimplePopupManager::Group() const {
  engine::GameObject* canvas = _canvas.get();
  return canvas ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
}

// The panel is found by position, as the canvas's first child, so the prefab's child order
// matters.
engine::GameObject* SimplePopupManager::Panel() const {
  engine::GameObject* canvas = _canvas.get();
  return canvas && canvas->childCount() > 0 ? canvas->GetChild(0) : nullptr;
}

void SimplePopupManager::CreatePopup(const std::string& message) {
  CreatePopup(message, engine::Color::White(), engine::Color{0, 0, 0, 1});
}

void SimplePopupManager::CreatePopup(const std::string& message, engine::Color messageColor,
                                     engine::Color backgroundColor) {
  // The list holds the references to the button objects, so they are destroyed before it is
  // cleared. Buttons never shown have no object and are passed over.
  for (const SimplePopupButton& button : buttons_)
    if (engine::GameObject* object = button.buttonObject.get())
      engine::World::Require().Destroy(object);
  buttons_.clear();
  _message = message;
  _messageColor = messageColor;
  _backgroundColor = backgroundColor;
}

void SimplePopupManager::AddButton(const std::string& buttonText,
                                   std::function<void()> onClickEvent) {
  AddButton(buttonText, engine::Color{0, 0, 0, 1}, engine::Color::White(), std::move(onClickEvent));
}

void SimplePopupManager::AddButton(const std::string& buttonText, engine::Color buttonTextColor,
                                   engine::Color buttonBackgroundColor,
                                   std::function<void()> onClickEvent) {
  SimplePopupButton button;
  button.text = buttonText;
  button.textColor = buttonTextColor;
  button.backgroundColor = buttonBackgroundColor;
  button.parentTransform = Panel();
  button.buttonTemplate = _buttonTemplate;
  // The action may destroy this manager, for example by loading another scene, so the listener
  // holds a Ref and checks it before hiding.
  engine::Ref<SimplePopupManager> self = this;
  button.onClickEvent = [self, action = std::move(onClickEvent)] {
    if (action) action();
    if (SimplePopupManager* popup = self.get()) popup->HidePopup();
  };
  buttons_.push_back(std::move(button));
}

void SimplePopupManager::ShowPopup() {
  engine::GameObject* panel = Panel();
  if (!panel) {
    engine::Log::Error("SimplePopupManager: the popup canvas has no panel; nothing is shown");
    return;
  }
  float rowWidth = 0;
  std::vector<engine::GameObject*> made;
  for (SimplePopupButton& button : buttons_) {
    engine::GameObject* object =
        engine::Prefabs::Instantiate(button.buttonTemplate, button.parentTransform.get());
    // A button whose prefab cannot be made is left out, and the row closes up without it.
    if (!object) continue;
    object->SetName("Button:" + button.text);  // tools find a button by its label
    object->transform().SetLocalScale({1, 1, 1});
    button.buttonObject = object;
    if (auto* pressable = object->GetComponent<engine::Button>())
      pressable->onClick.AddListener(button.onClickEvent);
    if (auto* picture = object->GetComponent<engine::Image>())
      picture->color = button.backgroundColor;
    if (object->childCount() > 0) {
      if (auto* label = object->GetChild(0)->GetComponent<engine::Text>()) {
        label->text = button.text;
        label->color = button.textColor;
      }
    }
    if (const auto* rect = object->GetComponent<engine::RectTransform>())
      rowWidth += rect->sizeDelta.x;
    made.push_back(object);
  }
  // Laid out in a row, centred where the template places a button.
  rowWidth += kButtonSpacing * static_cast<float>(made.empty() ? 0 : made.size() - 1);
  // Two buttons 200 wide give a row of 424, so left starts at -212 and the buttons land at x -112
  // and 112; the template's y is kept.
  float left = -rowWidth / 2;
  for (engine::GameObject* object : made) {
    auto* rect = object->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    engine::Vec2 at = rect->anchoredPosition();
    at.x = left + rect->sizeDelta.x / 2;
    rect->SetAnchoredPosition(at);
    left += rect->sizeDelta.x + kButtonSpacing;
  }
  if (panel->childCount() > 0 && panel->GetChild(0)->childCount() > 0) {
    if (auto* text = panel->GetChild(0)->GetChild(0)->GetComponent<engine::Text>()) {
      text->text = _message;
      text->color = _messageColor;
    }
  }
  if (auto* picture = panel->GetComponent<engine::Image>()) picture->color = _backgroundColor;
  StopRoutine(fade_);
  fade_ = StartRoutine(corFadeIn());
}

void SimplePopupManager::HidePopup() {
  StopRoutine(fade_);
  fade_ = StartRoutine(corFadeOut());
}

engine::Routine SimplePopupManager::corFadeIn() {
  if (engine::GameObject* canvas = _canvas.get())
    if (auto* shade = canvas->GetComponent<engine::Image>()) shade->raycastTarget = true;
  engine::CanvasGroup* group = Group();
  if (!group) co_return;
  group->alpha = 0;
  // Touches are blocked from the first frame, but the buttons answer only at full alpha.
  group->interactable = false;
  group->blocksRaycasts = true;
  while (true) {
    // The canvas can go away between frames, so the group is looked up again after each wait
    // instead of keeping the old pointer.
    group = Group();
    if (!group) co_return;
    // Scaled by frame time: a 0.1 s frame adds 0.2, and an overshoot past 1 is set back after the
    // loop.
    group->alpha += engine::Time::deltaTime() / kFadeSeconds;
    if (group->alpha >= 1) break;
    co_await engine::NextFrame();
  }
  group->alpha = 1;
  group->interactable = true;
}

engine::Routine SimplePopupManager::corFadeOut() {
  engine::CanvasGroup* group = Group();
  if (!group) co_return;
  // Buttons stop answering at once, so a second press during the fade cannot run an action again;
  // touches stay blocked until the end.
  group->interactable = false;
  group->alpha = 1;
  while (true) {
    group = Group();
    if (!group) co_return;
    group->alpha -= engine::Time::deltaTime() / kFadeSeconds;
    if (group->alpha <= 0) break;
    co_await engine::NextFrame();
  }
  group->alpha = 0;
  if (engine::GameObject* canvas = _canvas.get())
    if (auto* shade = canvas->GetComponent<engine::Image>()) shade->raycastTarget = false;
  group->blocksRaycasts = false;
}

}  // namespace SimplePopup
