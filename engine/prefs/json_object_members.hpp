#pragma once
// Splits the text of one JSON object into its members' raw text without reading their
// values, so a reader can take each member on its own: a value the JSON reader refuses (a
// number no double holds, a broken escape, bytes that are not UTF-8, nesting too deep)
// then costs that member only, not the whole object.
//
// The object's own punctuation is checked strictly; inside a value only strings and
// brackets are followed, far enough to find where the value ends. Text whose members
// cannot be told apart is refused whole.
//
//   std::string problem;
//   if (auto members = engine::SplitJsonObjectMembers(text, problem))
//     for (const auto& member : *members) ReadJson(member.value) ...
//
// Promises: one pass over the text, no recursion (nesting costs a byte of memory per level),
// and the views point into `text`.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RawJsonMember {
  std::string_view key;    // the key's JSON string, quotes included, escapes unread
  std::string_view value;  // the value's text, unread
  std::string_view whole;  // from the key's opening quote to the value's last character
};

// Answers the members in the order of the text, or nullopt with `problem` filled.
[[nodiscard]] std::optional<std::vector<RawJsonMember>> SplitJsonObjectMembers(
    std::string_view text, std::string& problem);

}  // namespace engine
