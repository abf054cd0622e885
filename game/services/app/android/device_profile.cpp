/*
 * Builds a DeviceProfile, the description of an Android device, from JSON text. Load finds the
 * text in a file or among the game's assets and hands it to FromJson, which runs a chain of small
 * readers over the root object. Each reader checks one part, writes it into the shared profile and
 * returns true, or fills the shared error text and returns false. The first failure ends the chain
 * and the half-filled profile is dropped, so a caller gets a complete profile or one message.
 */
#include "game/services/app/android/device_profile.hpp"

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/json/json_reader.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/resources/resources.hpp"
#include "engine/text/ascii.hpp"

namespace Lumora::Util {
namespace {

using Json = nlohmann::json;

// Limits the screen sides, the safe area and the navigation bar height. It also keeps sums such as
// x + width far below the int limit.
constexpr int kMaxScreenSide = 16384;

// Each reader answers false and fills `error` for a value of the wrong kind; an absent
// key leaves the field as it is.
bool ReadText(const Json& root, const char* key, std::string& out, std::string& error,
              bool required = false) {
  const auto it = root.find(key);
  if (it == root.end()) {
    if (required) error = std::string("\"") + key + "\" is missing";
    return !required;
  }
  // The kind is tested first because the JSON library throws when a value of another kind is read
  // as a string.
  if (!it->is_string() || (required && it->get<std::string>().empty())) {
    error = std::string("\"") + key + "\" must be a non-empty string";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// The `where` text only goes into the message, to name a nested key in full, as in
// "navigationBar.shown". A null is refused, unlike an absent key.
bool ReadBool(const Json& object, const char* key, bool& out, std::string& error,
              const char* where) {
  const auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_boolean()) {
    error = std::string("\"") + where + key + "\" must be true or false";
    return false;
  }
  out = it->get<bool>();
  return true;
}

// The screen is required, with both sides.
bool ReadScreen(const Json& root, DeviceProfile& p, std::string& error) {
  const auto it = root.find("screen");
  auto side = [&](const char* key, int& out) {
    if (it == root.end() || !it->is_object() || !it->contains(key)) return false;
    const Json& v = (*it)[key];
    if (!v.is_number_integer()) return false;
    // Read as 64 bits so the range is checked before narrowing; a huge number cannot wrap round
    // into a valid int.
    const auto n = v.get<long long>();
    if (n < 1 || n > kMaxScreenSide) return false;
    out = static_cast<int>(n);
    return true;
  };
  if (!side("width", p.screenWidth) || !side("height", p.screenHeight)) {
    error = "\"screen\" must be {\"width\": W, \"height\": H} with whole sizes from 1 to " +
            std::to_string(kMaxScreenSide);
    return false;
  }
  return true;
}

// Must run after ReadScreen, because the area is measured against the screen size already in the
// profile. Absent or null leaves the profile without an area from here.
bool ReadSafeArea(const Json& root, DeviceProfile& p, std::string& error) {
  const auto it = root.find("safeArea");
  if (it == root.end() || it->is_null()) return true;
  DeviceProfile::SafeArea area;
  auto part = [&](const char* key, int& out) {
    if (!it->is_object() || !it->contains(key) || !(*it)[key].is_number_integer()) return false;
    const auto n = (*it)[key].get<long long>();
    if (n < 0 || n > kMaxScreenSide) return false;
    out = static_cast<int>(n);
    return true;
  };
  // Touching the edge is allowed: on a screen 1080 wide, x 40 with width 1040 ends at 1080 and
  // passes, while width 1041 is refused. The parts gather in a local, so the profile receives the
  // area only when all of it fits.
  if (!part("x", area.x) || !part("y", area.y) || !part("width", area.width) ||
      !part("height", area.height) || area.width < 1 || area.height < 1 ||
      area.x + area.width > p.screenWidth || area.y + area.height > p.screenHeight) {
    error =
        "\"safeArea\" must be {\"x\", \"y\", \"width\", \"height\"} in whole pixels inside the "
        "screen";
    return false;
  }
  p.safeArea = area;
  return true;
}

bool ReadStorage(const Json& root, DeviceProfile& p, std::string& error) {
  if (const auto it = root.find("freeBytes"); it != root.end()) {
    // The platform counts storage in signed 64-bit numbers, so more than that cannot be.
    if (!it->is_number_unsigned() ||
        it->get<std::uint64_t>() >
            static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      error = "\"freeBytes\" must be a whole number of bytes, 0 to 9223372036854775807";
      return false;
    }
    p.freeBytes = it->get<std::uint64_t>();
  }
  if (const auto it = root.find("blockSize"); it != root.end()) {
    // The lower bound of 1 also keeps the remainder below from dividing by zero.
    if (!it->is_number_integer() || it->get<long long>() < 1) {
      error = "\"blockSize\" must be a whole number of bytes, 1 or more";
      return false;
    }
    p.blockSize = it->get<std::int64_t>();
  }
  // Checked after both keys are read, since either may keep its preset and the pair must still
  // agree. With blocks of 4096, 8192 bytes pass as 2 blocks, but 10000 leave 1808 over and are
  // refused.
  if (p.freeBytes % static_cast<std::uint64_t>(p.blockSize) != 0) {
    error = "\"freeBytes\" must be a whole number of blocks of " + std::to_string(p.blockSize) +
            " bytes";
    return false;
  }
  return true;
}

// Here an absent key has an effect: like null, it marks the device as having no navigation bar
// resources. An empty object keeps the presets.
bool ReadNavigationBar(const Json& root, DeviceProfile& p, std::string& error) {
  const auto it = root.find("navigationBar");
  if (it == root.end() || it->is_null()) {
    p.hasNavigationBarResources = false;
    return true;
  }
  if (!it->is_object()) {
    error = "\"navigationBar\" must be {\"shown\": true|false, \"height\": pixels} or null";
    return false;
  }
  if (!ReadBool(*it, "shown", p.navigationBarShown, error, "navigationBar.")) return false;
  if (const auto h = it->find("height"); h != it->end()) {
    if (!h->is_number_integer() || h->get<long long>() < 0 ||
        h->get<long long>() > kMaxScreenSide) {
      error = "\"navigationBar.height\" must be a whole number of pixels, 0 or more";
      return false;
    }
    p.navigationBarHeight = h->get<int>();
  }
  return true;
}

bool ReadSchemes(const Json& root, DeviceProfile& p, std::string& error) {
  const auto it = root.find("urlSchemes");
  if (it == root.end()) return true;
  if (!it->is_array()) {
    error = "\"urlSchemes\" must be a list of scheme names";
    return false;
  }
  // A given list replaces the preset one instead of adding to it, so an empty list leaves no
  // schemes.
  p.urlSchemes.clear();
  for (const Json& scheme : *it) {
    if (!scheme.is_string() || scheme.get<std::string>().empty()) {
      error = "\"urlSchemes\" must hold only non-empty scheme names";
      return false;
    }
    // URL schemes ignore case, so they are stored in lower case: "HTTPS" becomes "https".
    p.urlSchemes.push_back(engine::AsciiLower(scheme.get<std::string>()));
  }
  return true;
}

bool ReadPermissions(const Json& root, DeviceProfile& p, std::string& error) {
  const auto it = root.find("permissions");
  if (it == root.end()) return true;
  if (!it->is_object()) {
    error = "\"permissions\" must map permission names to {\"state\": ..., \"answer\": ...}";
    return false;
  }
  for (const auto& item : it->items()) {
    // Named references, not a structured binding: clang 14 cannot capture bindings in the
    // lambda below.
    const std::string& permission = item.key();
    const Json& entry = item.value();
    PermissionProfile answers;
    // Reads one of the two states; an absent key keeps the preset. It is called only after the
    // entry is known to be an object.
    auto read = [&](const char* key, PermissionState& out) {
      const auto field = entry.find(key);
      if (field == entry.end()) return true;
      const auto state =
          field->is_string() ? PermissionStateFromName(field->get<std::string>()) : std::nullopt;
      if (!state) {
        error = "\"permissions." + permission + "." + key +
                "\" must be \"Granted\", \"Denied\" or \"ShouldAsk\"";
        return false;
      }
      out = *state;
      return true;
    };
    if (!entry.is_object()) {
      error = "\"permissions." + permission + "\" must be {\"state\": ..., \"answer\": ...}";
      return false;
    }
    if (!read("state", answers.state) || !read("answer", answers.answer)) return false;
    // The answer is what the user's choice leads to, so it must be final. ShouldAsk is accepted
    // only as the state before asking.
    if (answers.answer == PermissionState::ShouldAsk) {
      error = "\"permissions." + permission + ".answer\" must be \"Granted\" or \"Denied\"";
      return false;
    }
    p.permissions[permission] = answers;
  }
  return true;
}

// Absent and null both leave the field as it was, while an empty string is stored as a value, so
// the two remain distinct.
bool ReadOptionalText(const Json& root, const char* key, std::optional<std::string>& out,
                      std::string& error) {
  const auto it = root.find(key);
  if (it == root.end() || it->is_null()) return true;
  if (!it->is_string()) {
    error = std::string("\"") + key + "\" must be a string or null";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadExtras(const Json& root, DeviceProfile& p, std::string& error) {
  const auto it = root.find("intentExtras");
  if (it == root.end()) return true;
  if (!it->is_object()) {
    error = "\"intentExtras\" must map names to strings";
    return false;
  }
  for (const auto& [key, value] : it->items()) {
    // Values are not converted: a number has to be written as "5", not 5.
    if (!value.is_string()) {
      error = "\"intentExtras." + key + "\" must be a string";
      return false;
    }
    p.intentExtras[key] = value.get<std::string>();
  }
  return true;
}

// Letting in neither dots nor slashes keeps a name inside the devices folder: "tablet_10" passes,
// "tablet.10" does not.
bool IsProfileName(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool ok = engine::IsAsciiAlnum(c) || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

std::string_view PermissionStateName(PermissionState state) {
  switch (state) {
    case PermissionState::Granted: return "Granted";
    case PermissionState::Denied: return "Denied";
    case PermissionState::ShouldAsk: return "ShouldAsk";
  }
  // Reached only by a value outside the enum, such as one made by a cast.
  return "Denied";
}

std::optional<PermissionState> PermissionStateFromName(std::string_view name) {
  // Compares against the names given by PermissionStateName, so the spelling is kept in one place.
  // Case counts: "granted" finds nothing. A new state must also be added to this list.
  for (auto state : {PermissionState::Granted, PermissionState::Denied, PermissionState::ShouldAsk})
    if (PermissionStateName(state) == name) return state;
  return std::nullopt;
}

engine::Outcome<DeviceProfile> DeviceProfile::FromJson(std::string_view text, std::string name) {
  using Answer = engine::Outcome<DeviceProfile>;
  const engine::JsonRead read = engine::ReadJson(text);
  if (!read) return Answer::Failed("the profile is not readable JSON: " + read.error);
  const Json& root = *read.value;
  if (!root.is_object()) return Answer::Failed("the profile is not a JSON object");
  std::string error;
  DeviceProfile p;
  p.name = std::move(name);
  // The && chain stops at the first reader that fails, so the error describes the first problem in
  // this order. ReadScreen has to stay ahead of ReadSafeArea.
  const bool ok = ReadText(root, "country", p.country, error, true) &&
                  ReadText(root, "language", p.language, error, true) &&
                  ReadScreen(root, p, error) && ReadSafeArea(root, p, error) &&
                  ReadText(root, "osVersion", p.osVersion, error) &&
                  ReadText(root, "model", p.model, error) && ReadSchemes(root, p, error) &&
                  ReadStorage(root, p, error) && ReadNavigationBar(root, p, error) &&
                  ReadBool(root, "testMode", p.testMode, error, "") &&
                  ReadOptionalText(root, "testModeClass", p.testModeClass, error) &&
                  ReadOptionalText(root, "deepLink", p.deepLink, error) &&
                  ReadExtras(root, p, error) && ReadPermissions(root, p, error);
  if (!ok) return Answer::Failed(std::move(error));
  // Only the country is brought to one case, "kr" to "KR"; the language stays as written.
  p.country = engine::AsciiUpper(p.country);
  return {std::move(p), {}};
}

engine::Outcome<DeviceProfile> DeviceProfile::Load(const std::string& nameOrPath) {
  using Answer = engine::Outcome<DeviceProfile>;
  // A slash or a .json ending means a file: "phone.json" is read from disk, while "phone" is
  // looked up among the assets.
  const bool isPath = nameOrPath.find('/') != std::string::npos || nameOrPath.ends_with(".json");
  if (isPath) {
    const engine::FileRead read = engine::ReadWholeFile(nameOrPath);
    // A missing file gets its own message; other read failures pass on the reader's error.
    if (read.status != engine::FileRead::Status::Read)
      return Answer::Failed(read.status == engine::FileRead::Status::Missing
                                ? "there is no file " + nameOrPath
                                : read.error);
    return FromJson(read.bytes, nameOrPath);
  }
  if (!IsProfileName(nameOrPath))
    return Answer::Failed("a profile name has only letters, digits, '_' and '-'");
  const auto asset = engine::Resources::Load<engine::TextAsset>("devices/" + nameOrPath);
  if (!asset) return Answer::Failed("there is no profile assets/devices/" + nameOrPath + ".json");
  return FromJson(asset->text, nameOrPath);
}

}  // namespace Lumora::Util
