#include "game/services/patcher/patch_data_format.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/json/json_reader.hpp"
#include "engine/text/text_cap.hpp"
#include "game/services/consent/dialog_text_limits.hpp"

namespace Lumora::Util::Patcher {

namespace {

using nlohmann::json;

// The number must fill the whole text: "12" gives 12 and "-5" gives -5, while "12a", " 12", "+12"
// and a value past 64 bits give nothing.
std::optional<std::int64_t> DecimalInteger(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A discarded value stands for text that is not JSON, or nests too deep to be one of ours.
json ParseJson(std::string_view text, std::string* why = nullptr) {
  engine::JsonRead read = engine::ReadJson(text);
  if (read) return std::move(*read.value);
  if (why) *why = read.error;
  // A discarded value is not an object, so IsJsonObjectText needs no separate test for a failed
  // parse.
  return json(json::value_t::discarded);
}

std::string TooLargeReason(std::size_t size) {
  return "text of " + std::to_string(size) + " bytes is larger than " +
         std::to_string(kMaxPatchTextBytes);
}

// A null value counts as a missing key. The result points into `object`, which must stay alive and
// unchanged while the pointer is in use.
const json* Member(const json& object, const char* key) {
  const auto found = object.find(key);
  if (found == object.end() || found->is_null()) return nullptr;
  return &*found;
}

template <typename T>
bool FitsIn(std::int64_t value) {
  return value >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
         static_cast<std::uint64_t>(value) <=
             static_cast<std::uint64_t>(std::numeric_limits<T>::max());
}

std::string EntryReason(std::size_t index, const std::string& why) {
  return "entry " + std::to_string(index) + ": " + why;
}

// Checks shape before values, and each way out adds exactly one reason to `skipped`. An
// album_item_id of "12" with a data.size of 300 gives nID 12 and fileSize 300, because JsonInteger
// also takes numeric strings.
std::optional<LumoDLCInfo> ReadListEntry(const json& entry, std::size_t index,
                                         std::vector<std::string>& skipped) {
  if (!entry.is_object()) {
    skipped.push_back(EntryReason(index, "not an object"));
    return std::nullopt;
  }
  const json* id = Member(entry, "album_item_id");
  const json* lang = Member(entry, "lang");
  const json* data = Member(entry, "data");
  // The null tests must come before is_object(), which would otherwise be called through a null
  // pointer.
  if (!id || !lang || !data || !data->is_object()) {
    skipped.push_back(EntryReason(index, "lacks album_item_id, lang or data"));
    return std::nullopt;
  }
  const json* size = Member(*data, "size");
  const json* checksum = Member(*data, "checksum");
  const json* url = Member(*data, "url");
  if (!size || !checksum || !url) {
    skipped.push_back(EntryReason(index, "lacks data.size, data.checksum or data.url"));
    return std::nullopt;
  }
  const auto idValue = JsonInteger(*id);
  if (!idValue || !FitsIn<std::int32_t>(*idValue)) {
    skipped.push_back(EntryReason(index, "album_item_id is not a 32-bit integer"));
    return std::nullopt;
  }
  const auto sizeValue = JsonInteger(*size);
  // Negative sizes must go before the unsigned cast below, which would turn -1 into
  // 18446744073709551615. Zero is accepted.
  if (!sizeValue || *sizeValue < 0) {
    skipped.push_back(EntryReason(index, "data.size is not a size"));
    return std::nullopt;
  }
  LumoDLCInfo info;
  info.nID = static_cast<std::int32_t>(*idValue);
  info.fileSize = static_cast<std::uint64_t>(*sizeValue);
  info.contentsLanguage = JsonText(*lang);
  info.checksum = JsonText(*checksum);
  info.downloadURL = JsonText(*url);
  return info;
}

}  // namespace

std::string JsonText(const json& value) {
  // Returned directly, because dump() would put quotes around a string and escape characters in
  // it.
  if (value.is_string()) return value.get<std::string>();
  // The replace handler substitutes bytes that are not valid UTF-8; the default one would throw.
  return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::int64_t> JsonInteger(const json& value) {
  // is_number_integer() is also true for unsigned values, so these are excluded here and get their
  // own range check below.
  if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
  if (value.is_number_unsigned()) {
    const auto unsignedValue = value.get<std::uint64_t>();
    // 9223372036854775807 still passes; one more would not fit the signed result.
    if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    return static_cast<std::int64_t>(unsignedValue);
  }
  if (value.is_number_float()) {
    // Whole values pass, so 3.0 gives 3 and 3.5 gives nothing. The range test must precede the
    // cast, as converting a double outside the int64 range is undefined behaviour.
    const double number = value.get<double>();
    // 2^63 is the first double past the int64 range.
    if (!std::isfinite(number) || std::trunc(number) != number || number < -9.2233720368547758e18 ||
        number >= 9.2233720368547758e18)
      return std::nullopt;
    return static_cast<std::int64_t>(number);
  }
  if (value.is_string()) return DecimalInteger(value.get_ref<const std::string&>());
  return std::nullopt;
}

bool IsJsonObjectText(std::string_view text) {
  // The size is tested first, so an oversized text never reaches the parser: 1048576 bytes are
  // still accepted, 1048577 are not.
  return text.size() <= kMaxPatchTextBytes && ParseJson(text).is_object();
}

namespace {

// The text as one JSON object, or a null and the reason in `error`.
json ParseDocument(std::string_view text, std::string& error) {
  // `error` is written only on failure and never cleared here, so callers must pass an empty
  // string and then test it to tell success from failure.
  if (text.empty()) {
    error = "empty text";
    return nullptr;
  }
  if (text.size() > kMaxPatchTextBytes) {
    error = TooLargeReason(text.size());
    return nullptr;
  }
  std::string why;
  json document = ParseJson(text, &why);
  if (document.is_discarded()) {
    error = "not JSON: " + why;
    return nullptr;
  }
  if (!document.is_object()) {
    error = "not a JSON object";
    return nullptr;
  }
  return document;
}

}  // namespace

VersionDataResult ParseVersionData(std::string_view text) {
  VersionDataResult result;
  const json document = ParseDocument(text, result.error);
  if (!result.error.empty()) return result;
  // Collected in a local and moved into the result only at the end, so every early return leaves
  // result.data empty.
  VersionData data;
  const json* appInfo = Member(document, "app_info");
  if (!appInfo || !appInfo->is_object()) {
    result.error = "\"app_info\" is missing or not an object";
    return result;
  }
  data.appInfo = *appInfo;
  const json* listData = Member(document, "listdata");
  if (!listData || !listData->is_object()) {
    result.error = "\"listdata\" is missing or not an object";
    return result;
  }
  data.cdnListData = *listData;
  const json* events = Member(document, "event");
  if (!events || !events->is_array()) {
    result.error = "\"event\" is missing or not an array";
    return result;
  }
  for (std::size_t i = 0; i < events->size(); ++i) {
    const json& element = (*events)[i];
    // In [{}, 5, {}] the two objects are kept in order and the 5 becomes a note about event 1.
    if (element.is_object()) {
      data.eventList.push_back(element);
    } else {
      result.notes.push_back("event " + std::to_string(i) + " is not an object, left out");
    }
  }
  // Any value counts as the notice, a null one as no text.
  const auto notice = document.find("notice");
  // Looked up with find() because Member would report a null notice as missing and reject the
  // whole document.
  if (notice == document.end()) {
    result.error = "\"notice\" is missing";
    return result;
  }
  data.notice = notice->is_null() ? std::string() : JsonText(*notice);
  const json* version = Member(document, "version");
  const auto versionValue = version ? JsonInteger(*version) : std::nullopt;
  if (!versionValue || !FitsIn<std::int32_t>(*versionValue)) {
    result.error = "\"version\" is missing or not a 32-bit integer";
    return result;
  }
  data.version = static_cast<std::int32_t>(*versionValue);
  result.data = std::move(data);
  return result;
}

ListDataResult ParseListData(std::string_view text) {
  ListDataResult result;
  const json document = ParseDocument(text, result.error);
  if (!result.error.empty()) return result;
  const json* data = Member(document, "data");
  if (!data || !data->is_object()) {
    result.error = "\"data\" is missing or not an object";
    return result;
  }
  const json* albums = Member(*data, "album_list");
  if (!albums) return result;  // no list: no records, and nothing wrong
  if (!albums->is_array()) {
    result.error = "\"data\".\"album_list\" is not an array";
    return result;
  }
  for (std::size_t i = 0; i < albums->size(); ++i) {
    // The index is the position in the server's list, so with a bad second entry out of three,
    // records holds two and the reason names entry 1.
    if (auto info = ReadListEntry((*albums)[i], i, result.skipped)) {
      result.records.push_back(std::move(*info));
    }
  }
  return result;
}

std::optional<std::int64_t> RequiredMajorVersion(std::string_view text) {
  // Without a separator the whole text is taken, so "3" gives 3. ",1" leaves an empty part and
  // "v3.1" a non-number, and both give nothing.
  return DecimalInteger(text.substr(0, text.find_first_of(",.")));
}

std::optional<std::int64_t> AppMajorVersion(std::string_view text) {
  // Every part must be a number, so that "2.x" or "beta" is not read as a version.
  std::optional<std::int64_t> first;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    const std::string_view part =
        text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    // "1.0.3" passes with 1, while "1." and "1..2" fail on an empty part. The digit test also
    // refuses the minus sign that DecimalInteger would accept.
    if (part.empty() || part.find_first_not_of("0123456789") != std::string_view::npos)
      return std::nullopt;
    if (!first) {
      first = DecimalInteger(part);
      if (!first) return std::nullopt;
    }
    if (dot == std::string_view::npos) return first;
    start = dot + 1;
  }
}

UpdateCheck CheckAppUpdate(const json& appInfo, std::string_view appVersion) {
  UpdateCheck check;
  if (!appInfo.is_object()) {
    check.reason = "app_info is not an object";
    return check;
  }
  const json* notice = Member(appInfo, "notice");
  // Shown as the update dialog's message: no longer than the card takes.
  check.notice =
      notice ? engine::CapText(JsonText(*notice), kMaxDialogMessageCharacters) : std::string();
  const json* force = Member(appInfo, "force_update");
  const json* version = Member(appInfo, "version");
  if (!force || !version) {
    check.reason = "app_info lacks force_update or version";
    return check;
  }
  const auto forceValue = JsonInteger(*force);
  if (!forceValue) {
    check.reason = "force_update is not an integer: " + JsonText(*force);
    return check;
  }
  const auto required = RequiredMajorVersion(JsonText(*version));
  if (!required) {
    check.reason = "app_info version does not start with a number: " + JsonText(*version);
    return check;
  }
  const auto current = AppMajorVersion(appVersion);
  if (!current) {
    check.reason = "the app's own version is not a number: " + std::string(appVersion);
    return check;
  }
  if (*current >= *required) return check;
  if (*forceValue != 0) {
    check.kind = UpdateCheck::Kind::Forced;
  } else if (!check.notice.empty()) {
    check.kind = UpdateCheck::Kind::Optional;
  }
  return check;
}

}  // namespace Lumora::Util::Patcher
