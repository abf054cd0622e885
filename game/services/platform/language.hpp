#pragma once
// The content language: the table from the device's language to a two-letter code, the
// language the game speaks (chosen from the device language, remembered), and loading of
// resources from per-language folders ("res-ko", "res-en", ...).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/system_language.hpp"
#include "game/services/platform/signal.hpp"

namespace engine {
class GameObject;
}  // namespace engine

using LanguageId = engine::SystemLanguage;

class LanguageCode {
 public:
  // Two-letter code; absent for Serbo-Croatian, Unknown and values outside the table.
  [[nodiscard]] static std::optional<std::string> GetCode(LanguageId language);
};

namespace Lumora::Util {

// The run's language choices: the one the game falls back on, the ones it offers, and the
// content language once read or chosen.
struct LanguageState {
  LanguageId defaltLanguage = LanguageId::English;
  std::vector<LanguageId> usableLanguages = {LanguageId::Korean, LanguageId::English,
                                             LanguageId::Portuguese, LanguageId::Spanish};
  std::optional<LanguageId> contentslLanguage;

  bool operator==(const LanguageState&) const = default;
};

class LumoLanguageManager {
 public:
  // The run's language choices (see LanguageState).
  [[nodiscard]] static LanguageState& State();
  static LanguageId& defaltLanguage() { return State().defaltLanguage; }
  static std::vector<LanguageId>& usableLanguages() { return State().usableLanguages; }
  static std::optional<LanguageId>& contentslLanguage() { return State().contentslLanguage; }

  [[nodiscard]] static LanguageId ContentsLanguage();
  // Stores the content language and then announces it, even when it is the one already
  // stored; a language the game does not offer is logged and changes nothing.
  static void SetContentsLanguage(LanguageId language);
  // Announced after every content language stored, with the language now stored. What
  // speaks or shows the content language on screen subscribes (the main menu's line).
  [[nodiscard]] static Signal<LanguageId>& ContentsLanguageChanged();
  [[nodiscard]] static std::string GetLanguageCode(LanguageId language);
  [[nodiscard]] static bool IsUsableLanguage(LanguageId language);
  // The name the language menu shows ("한국어"); "English" for languages without one.
  [[nodiscard]] static std::string GetLanguageName(LanguageId language);
};

class LumoResourceLoader {
 public:
  // Looks at D + "res-" + code + "/" + F, then in the English folder, then at D + F. An
  // absent language means the device's language.
  template <typename T>
  [[nodiscard]] static std::shared_ptr<T> Load(const std::string& path,
                                               std::optional<LanguageId> language = std::nullopt);
  [[nodiscard]] static std::string CombineResourcePath(const std::string& fullPath,
                                                       std::optional<LanguageId> language);
  // A bundle here is a folder of the game's resources, named by its path ("Bundles/event"),
  // that holds its assets under the names a bundle gives them: "assets/resources/" + the
  // resource path. Looks as Load does, each name inside `sourceBundle`; the language folder
  // is still chosen by what the game's own resources hold. Missing everywhere: none, and
  // the missing-resource line at error level.
  template <typename T>
  [[nodiscard]] static std::shared_ptr<T> LoadFormAssetBundle(
      const std::string& sourceBundle, const std::string& path,
      std::optional<LanguageId> language = std::nullopt);
  // Makes one instance of the template (prefab) found the way Load finds a resource, under
  // `parent`; none, with the missing-resource line logged, when no place holds it.
  static engine::GameObject* Instantiate(const std::string& path,
                                         std::optional<LanguageId> language = std::nullopt,
                                         engine::GameObject* parent = nullptr);
};

}  // namespace Lumora::Util
