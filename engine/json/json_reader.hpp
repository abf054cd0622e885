#pragma once
// The one way text from outside the program (server answers, stored files, device
// profiles, the settings record, translations, automation lines) becomes JSON: nesting is
// bounded before any recursive work, and no exception of the JSON library leaves.
//
//   const engine::JsonRead read = engine::ReadJson(text);
//   if (!read) { Log::Warn("version file unreadable: " + read.error); return; }
//   const nlohmann::json& root = *read.value;
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any format the game reads, shallow enough that copying, comparing, dumping
// and destroying a value (all recursive in the JSON library) stay far from the stack's end.
inline constexpr std::size_t kMaxJsonNesting = 64;

template <typename JsonType>
struct BasicJsonRead {
  std::optional<JsonType> value;  // set when the text was one well-formed JSON value
  std::string error;              // why not, for a log line, when value is empty

  [[nodiscard]] explicit operator bool() const { return value.has_value(); }
};

using JsonRead = BasicJsonRead<nlohmann::json>;
using OrderedJsonRead = BasicJsonRead<nlohmann::ordered_json>;

// Answers the deepest nesting of arrays and objects in `text`, counting brackets outside
// strings; it stops counting once past `limit`, so its cost is one pass whatever the input.
[[nodiscard]] std::size_t JsonNestingDepth(std::string_view text, std::size_t limit);

// Parses `text` as one JSON value; refuses text nested deeper than `max_nesting`, text
// that is not JSON, and numbers no double can hold, with the reason in `error`.
[[nodiscard]] JsonRead ReadJson(std::string_view text, std::size_t max_nesting = kMaxJsonNesting);

// The same, keeping the members of objects in the order the text gives them.
[[nodiscard]] OrderedJsonRead ReadOrderedJson(std::string_view text,
                                              std::size_t max_nesting = kMaxJsonNesting);

}  // namespace engine
