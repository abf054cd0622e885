#pragma once
// A picture for an event popup, from the bytes a server sent: checked to be a whole PNG,
// then kept as a file of the app data folder (named after its content, never after
// anything the server chose) so the renderer can load it.
#include <memory>
#include <string_view>

#include "engine/core/outcome.hpp"
#include "engine/resources/assets.hpp"

namespace Lumora::Util::EventPopup {

inline constexpr const char* kPopupPictureFolder = "event_popup";

// Older pictures of the folder are removed first: only the popup on screen needs one.
[[nodiscard]] engine::Outcome<std::shared_ptr<engine::Sprite>> KeepPopupPicture(
    std::string_view bytes);

}  // namespace Lumora::Util::EventPopup
