#pragma once
// The preference file's layout:
//   {"format": 1, "values": {"<key>": {"type": "int" | "float" | "string", "value": ...}}}
// Floats are written as the double of the float, which reads back to the same bits;
// infinities and NaN, which JSON has no number for, are written as "inf", "-inf", "nan".
//
// Reading takes each entry on its own: an entry that cannot be read (not JSON the reader
// takes, or not a value of its type) is left out and answered with its raw text, and the
// others are kept. Only text that is not an object of that layout is refused whole.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/preference_store.hpp"

namespace engine {

inline constexpr int kPreferenceFormat = 1;

struct SkippedPreference {
  std::string key;  // for a log line: the key as written, bytes that are not text escaped
  std::string why;
  std::string raw;  // the entry's own text, `"key": value`, exactly as it was in the file
};

struct DecodedPreferences {
  bool readable = false;
  std::string problem;  // why the document as a whole was refused
  std::map<std::string, PrefValue> values;
  std::vector<SkippedPreference> skipped;  // the entries left out, in the file's order
};

[[nodiscard]] DecodedPreferences DecodePreferences(std::string_view text);

// A preference document holding exactly the given entries' raw text, for keeping entries
// that were left out where a developer can read and mend them.
[[nodiscard]] std::string EncodeSkippedPreferences(const std::vector<SkippedPreference>& skipped);

// Every string in `values` must be valid UTF-8 (see IsEncodableText); otherwise throws
// nlohmann::json::type_error.
[[nodiscard]] std::string EncodePreferences(const std::map<std::string, PrefValue>& values);

// JSON text can only carry valid UTF-8.
[[nodiscard]] bool IsEncodableText(std::string_view text);

}  // namespace engine
