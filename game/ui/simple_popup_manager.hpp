#pragma once
// A message on a coloured panel with any number of buttons, faded in and out over half a
// second; any button runs its action and closes the popup. One manager per scene:
//
//   auto* popup = SimplePopup::SimplePopupManager::Instance();
//   popup->CreatePopup("Time for a new pizza?");
//   popup->AddButton("Yes", [] { StartOver(); });
//   popup->ShowPopup();
#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"
#include "game/ui/simple_popup_button.hpp"

namespace engine {
class GameObject;
class CanvasGroup;
}  // namespace engine

namespace SimplePopup {

// No event-system object is made for the popup: the engine's one event system serves every
// canvas of the run, so a scene is never without one. Showing or hiding while a fade runs
// stops that fade before the new one starts (in from 0, out from 1): two fades running at
// once would pull the alpha both ways each frame and leave the popup half seen, neither
// taking touches nor letting them through.
class SimplePopupManager : public engine::Component {
 public:
  static constexpr const char* kCanvasTemplate = "SimplePopupResources/Canvas";
  static constexpr const char* kButtonTemplate = "SimplePopupResources/Button";
  static constexpr float kFadeSeconds = 0.5f;

  // The manager of the scene: the one created last, else the first found; nullptr if none.
  [[nodiscard]] static SimplePopupManager* Instance();

  void Awake() override;
  void OnDestroy() override;

  void CreatePopup(const std::string& message);
  void CreatePopup(const std::string& message, engine::Color messageColor,
                   engine::Color backgroundColor);
  void AddButton(const std::string& buttonText, std::function<void()> onClickEvent);
  void AddButton(const std::string& buttonText, engine::Color buttonTextColor,
                 engine::Color buttonBackgroundColor, std::function<void()> onClickEvent);
  void ShowPopup();
  void HidePopup();

  [[nodiscard]] engine::GameObject* canvas() const { return _canvas.get(); }
  [[nodiscard]] const std::vector<SimplePopupButton>& buttons() const { return buttons_; }

 private:
  engine::Routine corFadeIn();
  engine::Routine corFadeOut();
  [[nodiscard]] engine::CanvasGroup* Group() const;
  [[nodiscard]] engine::GameObject* Panel() const;

  engine::Ref<engine::GameObject> _canvas;
  std::string _buttonTemplate;
  std::string _message;
  engine::Color _messageColor = engine::Color::White();
  engine::Color _backgroundColor = engine::Color{0, 0, 0, 1};
  std::vector<SimplePopupButton> buttons_;
  engine::RoutineHandle fade_;
};

}  // namespace SimplePopup
