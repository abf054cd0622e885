#pragma once
// UTF-8 text to code points and back, for laying out text glyph by glyph.
#include <string>
#include <string_view>

namespace engine::sdl {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// Every code point of `text`; a malformed or overlong sequence, a surrogate or a value
// past U+10FFFF reads as one U+FFFD and decoding goes on after it.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view codePoints);

}  // namespace engine::sdl
