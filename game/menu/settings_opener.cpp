#include "game/menu/settings_opener.hpp"

#include "game/settings/settings_popup.hpp"

// The popup reports its own failure to open.
void OpenSettingsPopup() { SettingsPopup::Open(); }
