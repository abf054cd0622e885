#pragma once
// Colours written the way web pages write them: "#RRGGBB" or "#RRGGBBAA", hex digits in
// either case.
#include <optional>
#include <string_view>

#include "engine/paint/rgba8.hpp"

namespace engine {

// Nothing for text of another form; the caller decides what to log and what to keep.
[[nodiscard]] std::optional<Rgba8> ParseHtmlColor(std::string_view text);

}  // namespace engine
