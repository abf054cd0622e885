/*
 * Turns a map of typed preferences into JSON text and back. Encoding stores a type name beside
 * each value, and decoding uses that name to choose which check the value must pass. Decoding
 * judges in two stages: a fault in the document's frame refuses the whole text, while a fault in
 * one entry drops only that entry and records why. Both directions share the same type names and
 * float spellings, so a change to either also changes which existing files can be read.
 */
#include "engine/prefs/preference_codec.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/json_reader.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kNan = "nan";
constexpr std::string_view kInfinity = "inf";
constexpr std::string_view kMinusInfinity = "-inf";

// These names are stored in the file, so renaming one makes older entries of that type unknown.
// The return after the switch serves only a value outside the enumeration.
std::string_view TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "int";
}

// Searches through TypeName() so the two directions cannot drift apart; a new type must be added
// to this list as well. The match is exact, so "Int" is not found.
std::optional<PrefType> TypeFromName(std::string_view name) {
  for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String})
    if (TypeName(type) == name) return type;
  return std::nullopt;
}

Json EncodeFloat(float value) {
  if (std::isnan(value)) return kNan;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // Every float is exactly a double, and the double is written with enough digits to
  // read back unchanged, so the float's bits survive.
  return static_cast<double>(value);
}

Json EncodeValue(const PrefValue& pref) {
  Json value = std::visit(
      [](const auto& v) -> Json {
        // The branch is chosen at compile time for each alternative of the variant. Floats need
        // the detour because the JSON library would write a NaN or infinity as null, which could
        // not be decoded again.
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
          return EncodeFloat(v);
        else
          return v;
      },
      pref.value);
  return Json{{"type", TypeName(pref.type())}, {"value", std::move(value)}};
}

// The library keeps parsed non-negative integers as unsigned, so they are checked first:
// 18446744073709551615 fetched as a signed 64-bit number would turn into -1 and pass the range
// test. Here 2147483647 is accepted and 2147483648 refused. A number with a fraction part, even
// 3.0, is not an integer to the library and is refused.
std::optional<int> DecodeInt(const Json& value) {
  if (value.is_number_unsigned()) {
    const auto n = value.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
    return static_cast<int>(n);
  }
  if (!value.is_number_integer()) return std::nullopt;
  const auto n = value.get<std::int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(n);
}

// Whole numbers are accepted as well, so 3 gives 3.0f. Of the strings, only the three spellings
// EncodeFloat() writes are understood.
std::optional<float> DecodeFloat(const Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == kNan) return std::numeric_limits<float>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  if (!value.is_number()) return std::nullopt;
  // The range test that follows is negated so that a NaN, which fails any ordered comparison,
  // would be refused too.
  const double number = value.get<double>();
  // Converting a double beyond the float range is undefined, so such a value is refused.
  if (!(std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max())))
    return std::nullopt;
  return static_cast<float>(number);
}

// Answers the value, or nullopt with `why` filled.
std::optional<PrefValue> DecodeEntry(const Json& entry, std::string& why) {
  if (!entry.is_object()) {
    why = "is not an object";
    return std::nullopt;
  }
  const auto typeField = entry.find("type");
  const auto valueField = entry.find("value");
  if (typeField == entry.end() || !typeField->is_string()) {
    why = "has no \"type\" text";
    return std::nullopt;
  }
  if (valueField == entry.end()) {
    why = "has no \"value\"";
    return std::nullopt;
  }
  const auto& typeName = typeField->get_ref<const std::string&>();
  const std::optional<PrefType> type = TypeFromName(typeName);
  if (!type) {
    why = "has unknown type \"" + typeName + "\"";
    return std::nullopt;
  }
  // Stays empty when the JSON value does not fit the declared type, so all three cases share the
  // one message below. Nothing is converted across types: "5" under type "int" is refused.
  std::optional<PrefValue> decoded;
  switch (*type) {
    case PrefType::Int:
      if (auto n = DecodeInt(*valueField)) decoded = PrefValue{*n};
      break;
    case PrefType::Float:
      if (auto f = DecodeFloat(*valueField)) decoded = PrefValue{*f};
      break;
    case PrefType::String:
      if (valueField->is_string()) decoded = PrefValue{valueField->get<std::string>()};
      break;
  }
  if (!decoded) why = "has a value that is not a valid " + typeName;
  return decoded;
}

}  // namespace

// `readable` stays false on each early return, with `problem` giving the reason, so callers must
// test it before using `values`.
DecodedPreferences DecodePreferences(std::string_view text) {
  DecodedPreferences result;
  JsonRead read = ReadJson(text);
  if (!read) {
    result.problem = "not JSON: " + read.error;
    return result;
  }
  const Json& document = *read.value;
  if (!document.is_object()) {
    result.problem = "the document is not a JSON object";
    return result;
  }
  const auto format = document.find("format");
  // The integer test is stricter than the comparison that follows: 1.0 would equal 1, but is
  // turned away here.
  if (format == document.end() || !format->is_number_integer()) {
    result.problem = "no \"format\" number";
    return result;
  }
  if (*format != kPreferenceFormat) {
    result.problem = "unknown format " + format->dump();
    return result;
  }
  const auto values = document.find("values");
  if (values == document.end() || !values->is_object()) {
    result.problem = "no \"values\" object";
    return result;
  }
  for (const auto& [key, entry] : values->items()) {
    std::string why;
    if (auto value = DecodeEntry(entry, why)) {
      result.values.emplace(key, std::move(*value));
    } else {
      // The key and reason join into one phrase, such as: 'volume' has unknown type "bool".
      result.skipped.push_back("'" + key + "' " + why);
    }
  }
  // Skipped entries do not clear this. An empty "values" object is readable too and gives an empty
  // map.
  result.readable = true;
  return result;
}

std::string EncodePreferences(const std::map<std::string, PrefValue>& values) {
  // Starting from an explicit object makes an empty map come out as {}; a default Json would be
  // null, which DecodePreferences() refuses.
  Json encoded = Json::object();
  for (const auto& [key, value] : values) encoded[key] = EncodeValue(value);
  const Json document{{"format", kPreferenceFormat}, {"values", std::move(encoded)}};
  return document.dump(2) + "\n";
}

// Runs the same serializer as EncodePreferences(), whose default is to throw type_error on invalid
// UTF-8, so text accepted here will not make the encoder throw for that reason.
bool IsEncodableText(std::string_view text) {
  try {
    (void)Json(text).dump();
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

}  // namespace engine
