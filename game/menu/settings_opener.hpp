#pragma once
// The information button's way to the settings popup, kept apart so the menu does not
// depend on how the popup is made.
void OpenSettingsPopup();
