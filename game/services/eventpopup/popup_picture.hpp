#pragma once
// A picture for an event popup, from the bytes a server sent: checked to be a whole PNG of
// a size the popup can take, decoded once to prove it draws, then kept as a file of the
// app data folder (named after its content, never after anything the server chose) so the
// renderer can load it; and where it goes on the screen.
//
// Promises:
// - Allocation: a picture is judged by its header before anything is decoded, so one too
//   big to show costs no more memory than its bytes; one that passes is decoded once
//   (width * height * 4 bytes, within the budget below) and the pixels are freed at once.
// - Usage: main thread (the folder of kept pictures is the popup's alone).
#include <cstddef>
#include <memory>
#include <string_view>

#include "engine/core/math.hpp"
#include "engine/core/outcome.hpp"
#include "engine/resources/assets.hpp"
#include "engine/resources/png_check.hpp"

namespace Lumora::Util::EventPopup {

inline constexpr const char* kPopupPictureFolder = "event_popup";
// No screen the game runs on is wider than this: a bigger picture is only a waste.
inline constexpr int kMaxPopupPictureSide = 4096;
// What decoding a picture may take (four bytes a pixel).
inline constexpr std::size_t kPopupPictureDecodeBudget = std::size_t{4096} * 4096 * 4;

struct PopupPictureLimits {
  int maxSide = kMaxPopupPictureSide;
  std::size_t decodeBudget = kPopupPictureDecodeBudget;
};

// The picture's size when `bytes` are a whole PNG within `limits` that decodes; else why
// it cannot be shown.
[[nodiscard]] engine::Outcome<engine::PngInfo> CheckPopupPicture(
    std::string_view bytes, const PopupPictureLimits& limits = {});

// CheckPopupPicture, then the picture kept. Older pictures of the folder are removed
// first: only the popup on screen needs one.
[[nodiscard]] engine::Outcome<std::shared_ptr<engine::Sprite>> KeepPopupPicture(
    std::string_view bytes);

// Where a popup's picture goes inside the screen's safe area: centred in it, scaled down
// with its proportions kept when it does not fit, never scaled up. Touch areas given in
// picture pixels scale by `scale` with it.
struct PopupPlacement {
  float scale = 1;       // canvas units per picture pixel, 0 < scale <= 1
  engine::Rect picture;  // in the units and origin of the safe area given
};

// `picture` in pixels; `safeArea` in canvas units. A safe area without size places the
// picture at its centre with no size.
[[nodiscard]] PopupPlacement FitPopupPicture(engine::Vec2 picture, engine::Rect safeArea);

}  // namespace Lumora::Util::EventPopup
