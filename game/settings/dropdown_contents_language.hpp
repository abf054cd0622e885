#pragma once
// The settings popup's language menu: fills its dropdown with the content languages (and
// one empty option after them), shows the current one, and on a choice stores the new
// content language (which the main menu hears and reloads its spoken line for) and
// reports "language_tap".
// Its own picture shows whether the list is open.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"
#include "game/services/platform/language.hpp"
#include "game/settings/option_dropdown.hpp"

class DropdownContentsLanguage : public engine::Component {
 public:
  // Set by the scene: the look while the list is open and while it is closed.
  std::shared_ptr<engine::Sprite> onImage;
  std::shared_ptr<engine::Sprite> offImage;

  // Taken from the object itself when the menu starts.
  engine::Image* image = nullptr;
  OptionDropdown* languageDropDown = nullptr;

  std::map<int, LanguageId> dicLanguageInfo;
  int nSelectValue = OptionDropdown::kNoValue;

  // The items of the open list, one per language (the template and the empty option are
  // left out); empty until the list is first opened.
  [[nodiscard]] std::vector<engine::GameObject*> items() const;

  void Start() override;
  void OnEnable() override;

  // Plays the animation state on every item of the list.
  void SendMessageChangeValue(const std::string& aniName);

 private:
  void OnListShown();
  void OnListHidden();
  void OnValueChanged(int id);
  void ShowPicture(const std::shared_ptr<engine::Sprite>& picture);

  engine::Ref<engine::Image> imageRef_;
  engine::Ref<OptionDropdown> dropdownRef_;
  std::vector<engine::Ref<engine::GameObject>> lstItem_;
};
