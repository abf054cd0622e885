#pragma once
// Where text may be cut or broken without tearing a character apart: a letter and the
// accents drawn onto it, or the jamo of a decomposed Hangul syllable, stay together.
namespace engine {

// True for a code point drawn onto the one before it rather than beside it: combining
// accents, the vowel and final jamo of a decomposed Hangul syllable, kana voicing marks,
// variation selectors and the zero-width joiner. Nothing may be cut in front of one.
[[nodiscard]] constexpr bool JoinsPrevious(char32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || (cp >= 0x1AB0 && cp <= 0x1AFF) ||
         (cp >= 0x1DC0 && cp <= 0x1DFF) || (cp >= 0x20D0 && cp <= 0x20FF) ||
         (cp >= 0xFE20 && cp <= 0xFE2F) || (cp >= 0x1160 && cp <= 0x11FF) ||
         (cp >= 0xD7B0 && cp <= 0xD7FF) || (cp >= 0x3099 && cp <= 0x309A) ||
         (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF) || cp == 0x200D;
}

// True when text may be cut between `before` and `after`: a joiner binds what follows it too.
[[nodiscard]] constexpr bool MayCutBetween(char32_t before, char32_t after) {
  return !JoinsPrevious(after) && before != 0x200D;
}

}  // namespace engine
