#pragma once
// Character tests and case changes for text the program exchanges with machines (schemes,
// hosts, codes, identifiers), where only the 128 ASCII characters carry meaning and the
// user's locale must change nothing.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// True for 'A'-'Z' and 'a'-'z' only.
[[nodiscard]] constexpr bool IsAsciiLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// True for '0'-'9' only.
[[nodiscard]] constexpr bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// True for an ASCII letter or digit only.
[[nodiscard]] constexpr bool IsAsciiAlnum(char c) { return IsAsciiLetter(c) || IsAsciiDigit(c); }

// The value 0-15 of '0'-'9', 'a'-'f' or 'A'-'F', and nullopt for any other character.
[[nodiscard]] constexpr std::optional<int> HexDigitValue(char c) {
  if (IsAsciiDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

// `c` with 'A'-'Z' turned to 'a'-'z'; every other byte is returned as it is.
[[nodiscard]] constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `c` with 'a'-'z' turned to 'A'-'Z'; every other byte is returned as it is.
[[nodiscard]] constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// A copy of `text` with only 'A'-'Z' lowered; other bytes, UTF-8 included, stay as they are.
[[nodiscard]] std::string AsciiLower(std::string_view text);

// A copy of `text` with only 'a'-'z' raised; other bytes, UTF-8 included, stay as they are.
[[nodiscard]] std::string AsciiUpper(std::string_view text);

}  // namespace engine
