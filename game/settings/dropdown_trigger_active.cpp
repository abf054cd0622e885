/*
 * Finds the enclosing settings popup once, in Awake, and calls its arrow switch when this
 * component is enabled and destroyed; without a popup it just logs a warning.
 */
#include "game/settings/dropdown_trigger_active.hpp"

#include "engine/core/log.hpp"
#include "game/settings/settings_popup.hpp"

void DropdownTriggerActive::Awake() {
  popup_ = gameObject().GetComponentInParent<SettingsPopup>();
  if (!popup_)
    engine::Log::Warning("DropdownTriggerActive: " + name() + " is not in a settings popup");
}

void DropdownTriggerActive::OnEnable() {
  if (SettingsPopup* popup = popup_.get()) popup->ChangeDropdownArrowStatus(true);
}

void DropdownTriggerActive::OnDestroy() {
  // The popup may already be gone here, hence the checked reference.
  if (SettingsPopup* popup = popup_.get()) popup->ChangeDropdownArrowStatus(false);
}
