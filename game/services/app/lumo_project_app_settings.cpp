#include "game/services/app/lumo_project_app_settings.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/json/json_reader.hpp"

namespace Lumora::Util::EngineEditor {
namespace {

using Json = nlohmann::json;
using Reader = std::function<void(LumoProjectAppSettings&, const Json&, std::vector<std::string>&)>;

// The returned reader holds the member pointer and its own copy of the name, so it stays valid
// after this call. JSON numbers are not converted: "RequireCamera": 1 leaves the field false and
// reports that it must be true or false, not 1.
Reader Bool(bool LumoProjectAppSettings::*field, std::string name) {
  return [field, name](LumoProjectAppSettings& s, const Json& v, std::vector<std::string>& out) {
    if (v.is_boolean()) {
      s.*field = v.get<bool>();
    } else {
      out.push_back("\"" + name + "\" must be true or false, not " + v.dump());
    }
  };
}

Reader Text(std::string LumoProjectAppSettings::*field, std::string name) {
  return [field, name](LumoProjectAppSettings& s, const Json& v, std::vector<std::string>& out) {
    // Numbers and null are refused, not turned into text, so an id written without quotes is
    // reported.
    if (v.is_string()) {
      s.*field = v.get<std::string>();
    } else {
      out.push_back("\"" + name + "\" must be a string, not " + v.dump());
    }
  };
}

Reader TextList(std::vector<std::string> LumoProjectAppSettings::*field, std::string name) {
  return [field, name](LumoProjectAppSettings& s, const Json& v, std::vector<std::string>& out) {
    // The array test must come first: iterating a lone JSON string visits the string itself, so it
    // would pass the element check and then fail to convert. An empty list passes and clears the
    // field, while a single element that is no string rejects the whole list.
    const bool texts = v.is_array() &&
                       std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_string(); });
    if (texts) {
      s.*field = v.get<std::vector<std::string>>();
    } else {
      out.push_back("\"" + name + "\" must be a list of strings, not " + v.dump());
    }
  };
}

// A count of bytes, at least 1.
Reader ByteCount(std::uint64_t LumoProjectAppSettings::*field, std::string name) {
  return [field, name](LumoProjectAppSettings& s, const Json& v, std::vector<std::string>& out) {
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > 0) {
      s.*field = v.get<std::uint64_t>();
    } else {
      out.push_back("\"" + name + "\" must be a whole number of bytes above 0, not " + v.dump());
    }
  };
}

// An enumeration given by its name or by its number.
template <typename E>
Reader Choice(E LumoProjectAppSettings::*field, std::string name,
              std::vector<std::pair<std::string, E>> names) {
  // For "AndroidPlatform", both "Amazon" and 1 select Amazon, while "amazon", 2 and 1.0 match
  // nothing and are reported.
  return [field, name, names](LumoProjectAppSettings& s, const Json& v,
                              std::vector<std::string>& out) {
    for (const auto& [text, value] : names) {
      const bool byName = v.is_string() && v.get<std::string>() == text;
      // Compared as long long, so a large number is not cut down to an int that happens to match:
      // 4294967296 does not become 0.
      const bool byNumber = v.is_number_integer() && v.get<long long>() == static_cast<int>(value);
      if (byName || byNumber) {
        s.*field = value;
        return;
      }
    }
    // Joins the accepted names for the message, for example "Google, Amazon".
    std::string known;
    for (const auto& entry : names) known += (known.empty() ? "" : ", ") + entry.first;
    out.push_back("\"" + name + "\" must be one of " + known + ", not " + v.dump());
  };
}

const std::map<std::string, Reader>& Readers() {
  using S = LumoProjectAppSettings;
  static const std::map<std::string, Reader> readers = {
      {"RequireInternet", Bool(&S::RequireInternet, "RequireInternet")},
      {"RequireNetworkState", Bool(&S::RequireNetworkState, "RequireNetworkState")},
      {"RequireCamera", Bool(&S::RequireCamera, "RequireCamera")},
      {"RequireRecord", Bool(&S::RequireRecord, "RequireRecord")},
      {"RequireWriteExternal", Bool(&S::RequireWriteExternal, "RequireWriteExternal")},
      {"OptionalInternet", Bool(&S::OptionalInternet, "OptionalInternet")},
      {"OptionalNetworkState", Bool(&S::OptionalNetworkState, "OptionalNetworkState")},
      {"OptionalCamera", Bool(&S::OptionalCamera, "OptionalCamera")},
      {"OptionalRecord", Bool(&S::OptionalRecord, "OptionalRecord")},
      {"OptionalWriteExternal", Bool(&S::OptionalWriteExternal, "OptionalWriteExternal")},
      {"AppURLScheme", Text(&S::AppURLScheme, "AppURLScheme")},
      {"eventLinkSchemes", TextList(&S::eventLinkSchemes, "eventLinkSchemes")},
      {"MuteEventLog", Bool(&S::MuteEventLog, "MuteEventLog")},
      {"contentMaxBytes", ByteCount(&S::contentMaxBytes, "contentMaxBytes")},
      {"appId_amazon", Text(&S::appId_amazon, "appId_amazon")},
      {"appId_googlemarket", Text(&S::appId_googlemarket, "appId_googlemarket")},
      {"appId_appstore", Text(&S::appId_appstore, "appId_appstore")},
      {"storeId_amazon", Text(&S::storeId_amazon, "storeId_amazon")},
      {"storeId_googlemarket", Text(&S::storeId_googlemarket, "storeId_googlemarket")},
      {"bundleId_appstore", Text(&S::bundleId_appstore, "bundleId_appstore")},
      {"storeId_appstore", Text(&S::storeId_appstore, "storeId_appstore")},
      {"AndroidPlatform",
       Choice(&S::androidPlatform, "AndroidPlatform",
              {{"Google", AndroidPlatform::Google}, {"Amazon", AndroidPlatform::Amazon}})},
      {"buildTarget", Choice(&S::buildTarget, "buildTarget",
                             {{"Android", BuildTarget::Android}, {"Other", BuildTarget::Other}})},
      {"versionServerUrl", Text(&S::versionServerUrl, "versionServerUrl")},
      {"versionServerTestUrl", Text(&S::versionServerTestUrl, "versionServerTestUrl")},
      {"eventLogUrl", Text(&S::eventLogUrl, "eventLogUrl")},
      {"probeHost", Text(&S::probeHost, "probeHost")},
      {"appStoreHost", Text(&S::appStoreHost, "appStoreHost")},
      {"testModeClassName", Text(&S::testModeClassName, "testModeClassName")},
      {"privacyPolicyUrl", Text(&S::privacyPolicyUrl, "privacyPolicyUrl")},
      {"termsOfServiceUrl", Text(&S::termsOfServiceUrl, "termsOfServiceUrl")},
      {"appTermsUrl", Text(&S::appTermsUrl, "appTermsUrl")},
      {"openSourceLicenseUrlAndroid",
       Text(&S::openSourceLicenseUrlAndroid, "openSourceLicenseUrlAndroid")},
      {"openSourceLicenseUrl", Text(&S::openSourceLicenseUrl, "openSourceLicenseUrl")},
  };
  return readers;
}

}  // namespace

AppSettingsRead LumoProjectAppSettings::FromJson(std::string_view text) {
  AppSettingsRead result;
  const engine::JsonRead read = engine::ReadJson(text);
  if (!read) {
    // Returning with `settings` still empty makes the result test false, which is how callers tell
    // an unusable text from one with mere warnings.
    result.problems.push_back("the record is not valid JSON: " + read.error);
    return result;
  }
  const Json& root = *read.value;
  if (!root.is_object()) {
    result.problems.emplace_back("the record must be a JSON object, not " +
                                 std::string(root.type_name()));
    return result;
  }
  // Starts from a record of defaults inside the result, so a field that is absent or refused keeps
  // its default without further work.
  LumoProjectAppSettings& settings = result.settings.emplace();
  const auto& readers = Readers();
  for (const auto& [key, value] : root.items()) {
    const auto reader = readers.find(key);
    if (reader == readers.end()) {
      result.problems.push_back("unknown field \"" + key + "\" is ignored");
      continue;
    }
    // The reader appends to the same problem list. For {"RequireCamera": true, "MuteEventLog":
    // "no", "x": 1} the camera flag becomes true, the mute flag stays false, and two problems are
    // listed.
    reader->second(settings, value, result.problems);
  }
  return result;
}

// The pointers lead into this object, so writing through them changes it, and they must not
// outlive it. `probeHost` and `appStoreHost` are left out because they hold host names, not URLs.
// A new URL field has to be added here by hand to be covered by changes made to all of them.
std::vector<std::string*> LumoProjectAppSettings::ServerUrls() {
  return {&versionServerUrl,
          &versionServerTestUrl,
          &eventLogUrl,
          &privacyPolicyUrl,
          &termsOfServiceUrl,
          &appTermsUrl,
          &openSourceLicenseUrlAndroid,
          &openSourceLicenseUrl};
}

}  // namespace Lumora::Util::EngineEditor
