#pragma once
// Sits on the language dropdown's open list, which exists only while the list is open:
// it turns the settings popup's arrow upside down while it lives and back when it goes.
#include "engine/core/component.hpp"

class SettingsPopup;

class DropdownTriggerActive : public engine::Component {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Ref<SettingsPopup> popup_;
};
