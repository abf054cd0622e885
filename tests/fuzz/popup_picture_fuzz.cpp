// Feeds arbitrary bytes to the event popup's picture check and placement, as a server's
// picture reaches them: the first eight bytes are the screen (width, height, then the four
// edges the safe area loses), the rest the picture file. The check must accept or refuse
// with a reason, agree with the structure check and the decoder on what it accepts, and
// the placement must keep the picture inside the safe area, its proportions kept, never
// larger than itself.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/resources/png_check.hpp"
#include "engine/resources/png_codec.hpp"
#include "game/services/eventpopup/popup_picture.hpp"

namespace {

using namespace Lumora::Util::EventPopup;

// Small limits keep each input fast; the check's rules are the same at any size.
constexpr PopupPictureLimits kLimits{512, std::size_t{256} * 256 * 4};

float Uint16At(const std::uint8_t* data, std::size_t at) {
  return static_cast<float>((data[at] << 8) | data[at + 1]);
}

bool Near(float a, float b) { return std::abs(a - b) <= 1e-3f * std::max(1.0f, std::abs(b)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + 8, size - 8);

  const auto checked = CheckPopupPicture(bytes, kLimits);
  if (checked.value.has_value() == !checked.error.empty()) std::abort();
  engine::Vec2 picture{Uint16At(data, 0) / 8, Uint16At(data, 2) / 8};
  if (checked) {
    const engine::PngInfo info = *checked.value;
    if (info.width <= 0 || info.height <= 0 || info.width > kLimits.maxSide ||
        info.height > kLimits.maxSide)
      std::abort();
    if (static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height) * 4 >
        kLimits.decodeBudget)
      std::abort();
    const auto structure = engine::CheckPng(bytes);
    if (!structure || structure.value->width != info.width) std::abort();
    const auto decoded = engine::ReadPngBytes(bytes);
    if (!decoded || decoded.value->width != info.width || decoded.value->height != info.height)
      std::abort();
    picture = {static_cast<float>(info.width), static_cast<float>(info.height)};
  }

  const engine::Vec2 screen{Uint16At(data, 0), Uint16At(data, 2)};
  const float left = data[4] * 2.0f, right = data[5] * 2.0f;
  const float bottom = data[6] * 2.0f, top = data[7] * 2.0f;
  const engine::Rect safe{left, bottom, screen.x - left - right, screen.y - bottom - top};
  const PopupPlacement placed = FitPopupPicture(picture, safe);
  const engine::Rect& r = placed.picture;
  if (!(placed.scale > 0 && placed.scale <= 1)) std::abort();
  if (r.width < 0 || r.height < 0) std::abort();
  if (safe.width > 0 && safe.height > 0) {
    const float slack = 1e-3f * std::max({1.0f, safe.width, safe.height});
    if (r.x < safe.x - slack || r.y < safe.y - slack ||
        r.x + r.width > safe.x + safe.width + slack ||
        r.y + r.height > safe.y + safe.height + slack)
      std::abort();
    if (r.width > picture.x + slack || r.height > picture.y + slack) std::abort();
    if (picture.x > 0 && picture.y > 0 &&
        (!Near(r.width, picture.x * placed.scale) || !Near(r.height, picture.y * placed.scale)))
      std::abort();
  }
  return 0;
}
