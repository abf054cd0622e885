#pragma once
// Texts from outside the program (a content server's dialogs) cut to what a card can show,
// so that a hostile or broken text costs a bounded layout and drawing time.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kEllipsis = "\u2026";

// `utf8` itself when it has at most `maxCharacters` characters; else its start cut between
// whole characters (never inside a UTF-8 sequence, never between a letter and its accent)
// and ended with "…", `maxCharacters` characters in all. A byte that begins no valid
// sequence counts as one character and is kept as it is. 0 characters gives "".
[[nodiscard]] std::string CapText(std::string_view utf8, std::size_t maxCharacters);

}  // namespace engine
