#pragma once
// The two documents the content server publishes per app, read from text without side
// effects: the version data (app info, content-list location, event popups, notice,
// version) and the content list (downloadable files). Nothing here throws; text that
// cannot be used comes back with the reason, for the caller to log.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/services/patcher/lumo_dlc_info.hpp"

namespace Lumora::Util::Patcher {

// Larger texts are refused before parsing: real version and list files are a few KB, and
// parsing many megabytes would hold the frame.
inline constexpr std::size_t kMaxPatchTextBytes = std::size_t{1} << 20;

struct VersionData {
  nlohmann::json appInfo;                 // "app_info", an object
  nlohmann::json cdnListData;             // "listdata", an object
  std::vector<nlohmann::json> eventList;  // "event", its object elements in order
  std::string notice;                     // "notice" as text
  std::int32_t version = 1;               // "version"
};

struct VersionDataResult {
  std::optional<VersionData> data;
  std::string error;  // why there is no data; empty when there is
  // Notes on parts left out while the rest was usable (an event that is not an object).
  std::vector<std::string> notes;
};

// The whole document or nothing: a text that misses one of the five keys gives no data,
// so a half-valid file never leaves the container half written.
[[nodiscard]] VersionDataResult ParseVersionData(std::string_view text);

struct ListDataResult {
  std::vector<LumoDLCInfo> records;  // in list order
  std::string error;                 // the text as a whole is unusable; empty otherwise
  std::vector<std::string> skipped;  // one reason per entry left out
};

// Entries lacking a key, or with a value out of range, are left out one by one.
[[nodiscard]] ListDataResult ParseListData(std::string_view text);

// The update decision of the version data's "app_info" for the app's own version.
struct UpdateCheck {
  enum class Kind { None, Forced, Optional };
  Kind kind = Kind::None;
  std::string notice;  // the dialog's message, cut to what the dialog card takes
  std::string reason;  // why no dialog is due when the data did not allow a decision
};

[[nodiscard]] UpdateCheck CheckAppUpdate(const nlohmann::json& appInfo,
                                         std::string_view appVersion);

// "3,1" and "3.1" both require 3: only the part before the first "," or "." counts.
[[nodiscard]] std::optional<std::int64_t> RequiredMajorVersion(std::string_view text);
// The app's own version ("2.9", "1.0.3") by its first number, truncated toward zero.
[[nodiscard]] std::optional<std::int64_t> AppMajorVersion(std::string_view text);

// A string's characters, or the JSON text of any other value.
[[nodiscard]] std::string JsonText(const nlohmann::json& value);
// A JSON number or a numeric string, when it is a whole number.
[[nodiscard]] std::optional<std::int64_t> JsonInteger(const nlohmann::json& value);

// Whether the text is one JSON object (not an HTML page, not cut short) of a usable size.
[[nodiscard]] bool IsJsonObjectText(std::string_view text);

}  // namespace Lumora::Util::Patcher
