#pragma once
// The settings popup over the main menu: the content-language row and the three document
// links (privacy policy, open-source licences, terms of service), each behind the parental
// gate. It is built from the prefab "Prefabs/PopupLoginInfo_landscape" and removes itself
// when closed; it keeps no state of its own.
#include <functional>
#include <string>

#include "engine/core/component.hpp"
#include "game/services/platform/signal.hpp"

class SettingsPopup : public engine::Component {
 public:
  static constexpr const char* kPrefabPath = "Prefabs/PopupLoginInfo_landscape";

  // Creates one more popup over the current scene (a second press stacks a second one) and
  // returns it; nullptr, with an error line, when the prefab cannot be made.
  static SettingsPopup* Open();

  // Filled in by SettingPopupInfo() when the popup is created.
  engine::GameObject* groupLabel = nullptr;
  engine::GameObject* groupWeblink = nullptr;

  void Awake() override;
  void SettingPopupInfo();

  void ClosePopup();
  void SendSignalClosePopup();

  // Turns the language row's arrow upside down while the language list is open.
  void ChangeDropdownArrowStatus(bool state);

  void OpenPrivacyPolicy();
  void OpenOLS();
  void OpenTerms();

  // The parents' button ("parentsBtn"): asks the parental gate, and only a pass calls
  // `openParentsCorner`, which the popup's builder sets.
  void OpenParentsCorner();
  std::function<void()> openParentsCorner;

 private:
  void OpenDocumentAfterGate(std::string url, const char* document);
  engine::Ref<engine::GameObject> groupLabelRef_;
  engine::Ref<engine::GameObject> groupWeblinkRef_;
  Lumora::Util::ScopedConnection languageChanged_;
};
