/*
 * Converts between preference text and a map of typed values. Decoding splits the outer object,
 * picks out the format and the values, splits the values again, and only then hands each key and
 * value to the JSON reader separately, so one bad entry ends up in the skipped list instead of
 * failing the document. Encoding builds one JSON document from the map, with a type name beside
 * each value that decoding uses to choose the conversion. IsEncodableText tells callers beforehand
 * whether a string would make encoding throw.
 */
#include "engine/prefs/preference_codec.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/json/json_reader.hpp"
#include "engine/prefs/json_object_members.hpp"

namespace engine {
namespace {

using Json = nlohmann::json;

// EncodeFloat writes these words and DecodeFloat compares against them exactly, so changing one
// makes entries in existing files unreadable.
constexpr std::string_view kNan = "nan";
constexpr std::string_view kInfinity = "inf";
constexpr std::string_view kMinusInfinity = "-inf";

std::string_view TypeName(PrefType type) {
  switch (type) {
    case PrefType::Int: return "int";
    case PrefType::Float: return "float";
    case PrefType::String: return "string";
  }
  return "int";
}

// Searches by TypeName, so the two directions cannot disagree on spelling. A new type has to be
// added to this list as well as to the switch there. The match is case-sensitive.
std::optional<PrefType> TypeFromName(std::string_view name) {
  for (PrefType type : {PrefType::Int, PrefType::Float, PrefType::String})
    if (TypeName(type) == name) return type;
  return std::nullopt;
}

Json EncodeFloat(float value) {
  // The library dumps a non-finite number as null, which would lose the value, so these cases
  // become strings first.
  if (std::isnan(value)) return kNan;
  if (std::isinf(value)) return value > 0 ? kInfinity : kMinusInfinity;
  // Every float is exactly a double, and the double is written with enough digits to
  // read back unchanged, so the float's bits survive.
  return static_cast<double>(value);
}

Json EncodeValue(const PrefValue& pref) {
  Json value = std::visit(
      [](const auto& v) -> Json {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, float>)
          return EncodeFloat(v);
        else
          return v;
      },
      pref.value);
  // Two pairs that each start with a string make the library build an object, not an array: the
  // int 3 becomes {"type": "int", "value": 3}.
  return Json{{"type", TypeName(pref.type())}, {"value", std::move(value)}};
}

std::optional<int> DecodeInt(const Json& value) {
  // Unsigned numbers are taken first because is_number_integer is true for them too:
  // 18446744073709551615 fetched as a signed 64-bit number would turn into -1 and pass the range
  // check below.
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

std::optional<float> DecodeFloat(const Json& value) {
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == kNan) return std::numeric_limits<float>::quiet_NaN();
    if (text == kInfinity) return std::numeric_limits<float>::infinity();
    if (text == kMinusInfinity) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
  }
  // Integers are accepted as well, so a hand-written 2 is a valid float value. A number such as
  // 1e39 is beyond the float maximum of about 3.4e38 and is refused below.
  if (!value.is_number()) return std::nullopt;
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
  // Stays empty when the value does not fit its declared type: type "int" with value 2.5 is
  // refused by DecodeInt, and the reason becomes "has a value that is not a valid int".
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

// The key's text, or nullopt when the reader refuses its string (a broken escape, bytes
// that are not UTF-8).
std::optional<std::string> ReadKey(std::string_view quoted) {
  const JsonRead read = ReadJson(quoted);
  if (!read || !read.value->is_string()) return std::nullopt;
  return read.value->get<std::string>();
}

// Log lines are text: bytes that do not make valid UTF-8, and control bytes, become \xNN.
std::string EscapedForLog(std::string_view raw) {
  // Valid text without control bytes passes unchanged, accented letters included. Otherwise every
  // byte outside 0x20 to 0x7f is escaped, even those of well-formed characters: a tab becomes \x09
  // and a lone 0xe9 becomes \xe9.
  if (IsEncodableText(raw) && std::none_of(raw.begin(), raw.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20;
      }))
    return std::string(raw);
  std::string out;
  constexpr char kHex[] = "0123456789abcdef";
  for (const char c : raw) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x80) {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

}  // namespace

// The result stays unreadable until the last line, so each early return only has to fill in the
// problem. The raw members are views into the caller's text, which must outlive this call;
// whatever goes into the result is copied out as strings.
DecodedPreferences DecodePreferences(std::string_view text) {
  DecodedPreferences result;
  std::string problem;
  const std::optional<std::vector<RawJsonMember>> members = SplitJsonObjectMembers(text, problem);
  if (!members) {
    // The reader's own words say best what is wrong with text that is not JSON.
    const JsonRead read = ReadJson(text);
    if (!read)
      result.problem = "not JSON: " + read.error;
    else if (!read.value->is_object())
      result.problem = "the document is not a JSON object";
    else
      result.problem = "not JSON: " + problem;
    return result;
  }
  // The last of repeated names counts, as for any JSON reader.
  const RawJsonMember* format = nullptr;
  const RawJsonMember* values = nullptr;
  for (const RawJsonMember& member : *members) {
    const std::optional<std::string> name = ReadKey(member.key);
    if (name == "format") format = &member;
    if (name == "values") values = &member;
  }
  const JsonRead formatRead = format ? ReadJson(format->value) : JsonRead{};
  // Only an integer counts as a format number, so 1.0 is refused here, while 2 passes and is then
  // refused as an unknown format.
  if (!formatRead || !formatRead.value->is_number_integer()) {
    result.problem = "no \"format\" number";
    return result;
  }
  if (*formatRead.value != kPreferenceFormat) {
    result.problem = "unknown format " + formatRead.value->dump();
    return result;
  }
  const std::optional<std::vector<RawJsonMember>> entries =
      values ? SplitJsonObjectMembers(values->value, problem) : std::nullopt;
  if (!entries) {
    result.problem = values ? "the \"values\" are not an object of entries (" + problem + ")"
                            : "no \"values\" object";
    return result;
  }
  for (const RawJsonMember& entry : *entries) {
    const std::optional<std::string> key = ReadKey(entry.key);
    std::string why;
    std::optional<PrefValue> value;
    // The key is checked first because the branches that store a value dereference it.
    if (!key) {
      why = "has a name that is not valid JSON text";
    } else if (JsonRead read = ReadJson(entry.value); !read) {
      why = "is not JSON that can be read (" + EscapedForLog(read.error) + ")";
    } else {
      value = DecodeEntry(*read.value, why);
    }
    if (value) {
      // For a repeated key the last entry that decodes wins; a later one that fails is listed as
      // skipped and leaves the earlier value in place.
      result.values.insert_or_assign(*key, std::move(*value));
    } else {
      // The splitter only accepts a key with both its quotes, so it is at least two bytes long and
      // the subtraction cannot wrap.
      const std::string_view unquoted = entry.key.substr(1, entry.key.size() - 2);
      result.skipped.push_back(
          {key ? *key : EscapedForLog(unquoted), std::move(why), std::string(entry.whole)});
    }
  }
  result.readable = true;
  return result;
}

// The raw text is joined without parsing, so the result may be something a JSON reader refuses,
// yet DecodePreferences can still split it into the same entries.
std::string EncodeSkippedPreferences(const std::vector<SkippedPreference>& skipped) {
  std::string out = "{\"format\": " + std::to_string(kPreferenceFormat) + ", \"values\": {\n";
  for (std::size_t i = 0; i < skipped.size(); ++i) {
    out += "  " + skipped[i].raw;
    out += i + 1 < skipped.size() ? ",\n" : "\n";
  }
  return out + "}}\n";
}

std::string EncodePreferences(const std::map<std::string, PrefValue>& values) {
  Json encoded = Json::object();
  for (const auto& [key, value] : values) encoded[key] = EncodeValue(value);
  const Json document{{"format", kPreferenceFormat}, {"values", std::move(encoded)}};
  // Keys come out in sorted order, so equal maps give identical text.
  return document.dump(2) + "\n";
}

bool IsEncodableText(std::string_view text) {
  try {
    (void)Json(text).dump();
    // Dumping runs the same UTF-8 check that EncodePreferences meets, so text accepted here does
    // not make it throw.
    return true;
  } catch (const Json::type_error&) {
    return false;
  }
}

}  // namespace engine
