/*
 * Measures nesting with a flat scan first and parses only afterwards, so a value that is too deep
 * is never built. Both public readers go through Read, which turns a refusal into an empty value
 * and an error text.
 */
#include "engine/json/json_reader.hpp"

#include <exception>

namespace engine {

// In {"a":[1,"]"]} the brackets reach depth 2 and the one inside the string is skipped, so the
// answer is 2; with limit 1 the scan stops at the first [ and also answers 2, one past the limit.
std::size_t JsonNestingDepth(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  std::size_t deepest = 0;
  bool in_string = false;
  bool escaped = false;
  for (const char c : text) {
    if (in_string) {
      // A backslash covers just the next character, so an escaped quote stays inside the string,
      // while a quote after two backslashes ends it.
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
      continue;
    }
    switch (c) {
      case '"': in_string = true; break;
      case '[':
      case '{':
        if (++depth > deepest) deepest = depth;
        if (deepest > limit) return deepest;
        break;
      case ']':
      case '}':
        // Unbalanced closers are the parser's to refuse; here they only must not wrap.
        if (depth > 0) --depth;
        break;
      default: break;
    }
  }
  return deepest;
}

namespace {

template <typename JsonType>
BasicJsonRead<JsonType> Read(std::string_view text, std::size_t max_nesting) {
  BasicJsonRead<JsonType> read;
  if (JsonNestingDepth(text, max_nesting) > max_nesting) {
    read.error = "nested deeper than " + std::to_string(max_nesting) + " levels";
    return read;
  }
  try {
    read.value = JsonType::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& error) {
    // Both JSON types throw this same exception family, so one handler serves both readers.
    read.error = error.what();
  } catch (const std::exception& error) {
    // Allocation failures and the like: the text is refused, the program goes on.
    read.error = error.what();
  }
  return read;
}

}  // namespace

JsonRead ReadJson(std::string_view text, std::size_t max_nesting) {
  return Read<nlohmann::json>(text, max_nesting);
}

OrderedJsonRead ReadOrderedJson(std::string_view text, std::size_t max_nesting) {
  return Read<nlohmann::ordered_json>(text, max_nesting);
}

}  // namespace engine
