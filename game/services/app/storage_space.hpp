#pragma once
// The one rule for "is there room for a download": more than twice its size must be free,
// compared as unsigned 64-bit numbers (a size read as negative wraps to a huge one, so it
// never fits).
#include <cstdint>

namespace Lumora::Util {

[[nodiscard]] constexpr bool HasRoomForDownload(std::uint64_t freeBytes, std::int64_t checkSize) {
  return freeBytes > 2u * static_cast<std::uint64_t>(checkSize);
}

}  // namespace Lumora::Util
