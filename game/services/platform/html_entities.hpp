#pragma once
// The named character references of HTML ("amp" for "&", "eacute" for "é"): every name of
// the HTML standard's list that is written with a closing ";", each with the text it
// stands for (one or two characters, as UTF-8).
#include <cstddef>
#include <optional>
#include <string_view>

namespace Lumora::Util {

// The longest name in the table, in bytes ("CounterClockwiseContourIntegral").
inline constexpr std::size_t kLongestHtmlEntityName = 31;

// The text `name` (without "&" and ";") stands for, or none for a name HTML does not define.
// Names are case-sensitive, as in HTML ("Eacute" and "eacute" differ).
[[nodiscard]] std::optional<std::string_view> HtmlEntityText(std::string_view name);

}  // namespace Lumora::Util
