// Feeds arbitrary bytes to the deep-link parser: it must either read the link or reject
// it with UriFormatError, and every query pair it keeps must be valid UTF-8 text free of
// the separators it split at.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/platform/lumo_deep_link_parser.hpp"

namespace {

// Well-formed UTF-8: no stray continuation bytes, overlong forms, surrogates or values
// past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    std::uint32_t cp = lead;
    if (lead >= 0xF0) {
      length = 4;
      cp = lead & 0x07U;
    } else if (lead >= 0xE0) {
      length = 3;
      cp = lead & 0x0FU;
    } else if (lead >= 0xC0) {
      length = 2;
      cp = lead & 0x1FU;
    } else if (lead >= 0x80) {
      return false;
    }
    if (i + length > text.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) return false;
      cp = (cp << 6) | (next & 0x3FU);
    }
    constexpr std::uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  try {
    const Lumora::Util::LumoDeepLinkParser parser(input);
    if (input.empty() && parser.IsVaildAction()) std::abort();
    for (const auto& [key, value] : parser.Querys().pairs()) {
      if (key.find_first_of("&%?#") != std::string::npos) std::abort();
      if (value.find_first_of("&%?#=") != std::string::npos) std::abort();
      if (!IsValidUtf8(key) || !IsValidUtf8(value)) std::abort();
    }
    if (parser.ActionName().find('/') != std::string::npos) std::abort();
    if (!parser.IsVaildAction() && !parser.ActionName().empty()) std::abort();
  } catch (const Lumora::Util::UriFormatError&) {
    // Rejecting a link that is not an absolute URI is the parser's answer, not a fault.
  }
  return 0;
}
