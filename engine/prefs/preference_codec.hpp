#pragma once
// The preference file's layout:
//   {"format": 1, "values": {"<key>": {"type": "int" | "float" | "string", "value": ...}}}
// Floats are written as the double of the float, which reads back to the same bits;
// infinities and NaN, which JSON has no number for, are written as "inf", "-inf", "nan".
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/preference_store.hpp"

namespace engine {

inline constexpr int kPreferenceFormat = 1;

struct DecodedPreferences {
  bool readable = false;
  std::string problem;  // why the document as a whole was refused
  std::map<std::string, PrefValue> values;
  std::vector<std::string> skipped;  // one line per entry left out, naming its key
};

[[nodiscard]] DecodedPreferences DecodePreferences(std::string_view text);

// Every string in `values` must be valid UTF-8 (see IsEncodableText); otherwise throws
// nlohmann::json::type_error.
[[nodiscard]] std::string EncodePreferences(const std::map<std::string, PrefValue>& values);

// JSON text can only carry valid UTF-8.
[[nodiscard]] bool IsEncodableText(std::string_view text);

}  // namespace engine
