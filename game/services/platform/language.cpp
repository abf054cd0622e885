/*
 * Settles which language the game's content uses and finds resources in matching language folders.
 * The content language comes from the run's state if set there, then from the stored preference,
 * and otherwise from the device language, which is written back as the preference. Setting it
 * updates state and preference before the signal goes out. The resource functions don't consult
 * that choice: without an explicit language they use the device's, so a caller that wants the
 * content language has to pass it. Both halves rely on the same code table, one to recognise the
 * Chinese variants and the other to build folder names.
 */
#include "game/services/platform/language.hpp"

#include <algorithm>
#include <array>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"

namespace {

// Changing this key makes choices already saved unreadable, and the next read would pick from the
// device language again.
constexpr const char* kContentsLanguageKey = "contentsLanguage";
// Negative, so it can't collide with a language from the table, whose numbers start at 0.
constexpr int kNotStored = -999;

// Codes in the engine's numbering; "" where a language has none. Romanian is "rm".
constexpr std::array<const char*, engine::kSystemLanguageCount> kCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi", "fr",
    "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl", "pt", "rm",
    "ru", "",   "sk", "sl", "es", "sv", "th", "tr", "uk", "vi", "zh", "zh", ""};

// Replaces only the first "{0}"; the inserted text isn't scanned again, and a text without the
// placeholder comes back unchanged.
std::string Format(std::string text, const std::string& arg) {
  const auto at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, arg);
  return text;
}

}  // namespace

// The range check must come before the lookup, because a LanguageId can be cast from any stored
// integer. An empty table entry is reported as absent, so callers choose their own fallback.
std::optional<std::string> LanguageCode::GetCode(LanguageId language) {
  const int v = static_cast<int>(language);
  if (v < 0 || v >= engine::kSystemLanguageCount) return std::nullopt;
  const char* code = kCodes[static_cast<std::size_t>(v)];
  if (*code == '\0') return std::nullopt;
  return std::string(code);
}

namespace Lumora::Util {

namespace {

// Apart from LanguageState, which is a value: the listeners are held by connections that
// end with their subscribers.
struct LanguageSignals {
  Signal<LanguageId> contentsLanguageChanged;
};

}  // namespace

LanguageState& LumoLanguageManager::State() { return engine::RunState<LanguageState>(); }

// Searches the list the run currently holds, so a change made through usableLanguages() takes
// effect at the next call.
bool LumoLanguageManager::IsUsableLanguage(LanguageId language) {
  return std::find(usableLanguages().begin(), usableLanguages().end(), language) !=
         usableLanguages().end();
}

// Unknown stands for the device's language here. If that has no code either, the result is "en",
// so this never returns an empty string, unlike LanguageCode::GetCode, which can return nothing.
std::string LumoLanguageManager::GetLanguageCode(LanguageId language) {
  if (language == LanguageId::Unknown) language = engine::Platform::systemLanguage();
  return LanguageCode::GetCode(language).value_or("en");
}

LanguageId LumoLanguageManager::ContentsLanguage() {
  // A language held in the state wins over the preference. This function doesn't fill the state
  // itself, so until something sets it, each call goes back to the preference.
  if (contentslLanguage()) return *contentslLanguage();
  const int stored = engine::Prefs::GetInt(kContentsLanguageKey, kNotStored);
  if (stored != kNotStored) return static_cast<LanguageId>(stored);

  // Reached only while no preference exists. With the default list, a Korean device gives Korean,
  // while a French one isn't offered and gives defaltLanguage, English.
  const LanguageId device = engine::Platform::systemLanguage();
  LanguageId chosen = defaltLanguage();
  // The variant the device reports must itself be in the usable list; only then is it folded into
  // plain Chinese.
  if (IsUsableLanguage(device))
    chosen = GetLanguageCode(device) == "zh" ? LanguageId::Chinese : device;
  engine::Prefs::SetInt(kContentsLanguageKey, static_cast<int>(chosen));
  engine::Prefs::Save();
  return static_cast<LanguageId>(engine::Prefs::GetInt(kContentsLanguageKey, kNotStored));
}

void LumoLanguageManager::SetContentsLanguage(LanguageId language) {
  if (!IsUsableLanguage(language)) {
    engine::Log::Error(Format("'{0}'은 설정할 수 있는 언어가 아닙니다.",
                              std::string(engine::SystemLanguageName(language))));
    return;
  }
  // Done after the usability check, so the list is tested with the variant the caller passed. From
  // here on, the preference, the state and the listeners see only plain Chinese, as when the
  // language is picked from the device.
  if (GetLanguageCode(language) == "zh") language = LanguageId::Chinese;
  engine::Prefs::SetInt(kContentsLanguageKey, static_cast<int>(language));
  contentslLanguage() = language;
  engine::Prefs::Save();
  // Emitted last, so that a listener calling ContentsLanguage() already gets the new language.
  ContentsLanguageChanged().Emit(language);
}

Signal<LanguageId>& LumoLanguageManager::ContentsLanguageChanged() {
  return engine::RunState<LanguageSignals>().contentsLanguageChanged;
}

// Each name is written in its own language, so players can recognise theirs whatever the game
// currently speaks. A newly offered language needs a case here, or the menu shows it as "English".
std::string LumoLanguageManager::GetLanguageName(LanguageId language) {
  switch (language) {
    case LanguageId::Chinese:
    case LanguageId::ChineseSimplified:
    case LanguageId::ChineseTraditional: return "中文";
    case LanguageId::Indonesian: return "Bahasa Indonesia";
    case LanguageId::Japanese: return "日本語";
    case LanguageId::Korean: return "한국어";
    case LanguageId::Portuguese: return "Português";
    case LanguageId::Russian: return "Русский";
    case LanguageId::Spanish: return "Español";
    default: return "English";
  }
}

// Only picks a path and loads nothing. For "ui/title/logo" and Korean, the folder part is
// "ui/title/", the file is "logo", and the candidate is "ui/title/res-ko/logo". Without a language
// the path comes back as given.
std::string LumoResourceLoader::CombineResourcePath(const std::string& fullPath,
                                                    std::optional<LanguageId> language) {
  const auto slash = fullPath.rfind('/');
  const std::string file = slash == std::string::npos ? fullPath : fullPath.substr(slash + 1);
  const std::string folder = slash == std::string::npos ? "" : fullPath.substr(0, slash + 1);
  if (!language) return folder + file;
  const std::string candidate =
      folder + "res-" + LanguageCode::GetCode(*language).value_or("") + "/" + file;
  if (engine::Resources::Exists(candidate)) return candidate;
  // Returned without checking that it exists; callers try it and then fall back to the path
  // without a language folder.
  return folder + "res-en/" + file;
}

template <typename T>
std::shared_ptr<T> LumoResourceLoader::Load(const std::string& path,
                                            std::optional<LanguageId> language) {
  // Must be resolved before the call below, since an absent language tells CombineResourcePath to
  // skip the language folders.
  if (!language) language = engine::Platform::systemLanguage();
  if (auto found = engine::Resources::Load<T>(CombineResourcePath(path, language))) return found;
  const std::string plain = CombineResourcePath(path, std::nullopt);
  auto loaded = engine::Resources::Load<T>(plain);
  // Something a scene asks for and cannot find shows as a blank or silent place: worth a
  // warning a developer sees, not an info line.
  if (!loaded) engine::Log::Warning(Format("{0} 이(가) 존재하지 않습니다.", plain));
  return loaded;
}

template <typename T>
std::shared_ptr<T> LumoResourceLoader::LoadFormAssetBundle(const std::string& sourceBundle,
                                                           const std::string& path,
                                                           std::optional<LanguageId> language) {
  if (!language) language = engine::Platform::systemLanguage();
  // Adds the separating slash only when needed, so "Bundles/event" and "Bundles/event/" both give
  // "Bundles/event/assets/resources/".
  const std::string inBundle =
      sourceBundle + (sourceBundle.ends_with('/') ? "" : "/") + "assets/resources/";
  if (auto found = engine::Resources::Load<T>(inBundle + CombineResourcePath(path, language)))
    return found;
  const std::string plain = inBundle + CombineResourcePath(path, std::nullopt);
  auto loaded = engine::Resources::Load<T>(plain);
  if (!loaded) engine::Log::Error(Format("{0} 이(가) 존재하지 않습니다.", plain));
  return loaded;
}

// Checks that the prefab exists before creating anything, at the localized path first and then at
// the plain one, so at most one instance is made. Callers must handle a null result.
engine::GameObject* LumoResourceLoader::Instantiate(const std::string& path,
                                                    std::optional<LanguageId> language,
                                                    engine::GameObject* parent) {
  if (!language) language = engine::Platform::systemLanguage();
  const std::string localized = CombineResourcePath(path, language);
  if (engine::Prefabs::Exists(localized)) return engine::Prefabs::Instantiate(localized, parent);
  const std::string plain = CombineResourcePath(path, std::nullopt);
  if (engine::Prefabs::Exists(plain)) return engine::Prefabs::Instantiate(plain, parent);
  engine::Log::Info(Format("{0} 이(가) 존재하지 않습니다.", plain));
  return nullptr;
}

// The template bodies live in this source file, so other files can link only against the types
// instantiated here. Loading a further resource type needs its own line, separately for Load and
// for LoadFormAssetBundle.
template std::shared_ptr<engine::Sprite> LumoResourceLoader::Load<engine::Sprite>(
    const std::string&, std::optional<LanguageId>);
template std::shared_ptr<engine::AudioClip> LumoResourceLoader::Load<engine::AudioClip>(
    const std::string&, std::optional<LanguageId>);
template std::shared_ptr<engine::VideoClip> LumoResourceLoader::Load<engine::VideoClip>(
    const std::string&, std::optional<LanguageId>);
template std::shared_ptr<engine::TextAsset> LumoResourceLoader::Load<engine::TextAsset>(
    const std::string&, std::optional<LanguageId>);
template std::shared_ptr<engine::Sprite> LumoResourceLoader::LoadFormAssetBundle<engine::Sprite>(
    const std::string&, const std::string&, std::optional<LanguageId>);
template std::shared_ptr<engine::AudioClip>
LumoResourceLoader::LoadFormAssetBundle<engine::AudioClip>(const std::string&, const std::string&,
                                                           std::optional<LanguageId>);
template std::shared_ptr<engine::TextAsset>
LumoResourceLoader::LoadFormAssetBundle<engine::TextAsset>(const std::string&, const std::string&,
                                                           std::optional<LanguageId>);

}  // namespace Lumora::Util
