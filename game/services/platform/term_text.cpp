/*
 * Looks up game texts in one cached translation table, loaded on first use and again once it
 * reports itself stale; "en" stands in for a language without a code and is the fallback passed to
 * each lookup.
 */
#include "game/services/platform/term_text.hpp"

#include <optional>

namespace {

constexpr const char* kFallbackCode = "en";

std::optional<engine::TranslationTable>& Loaded() {
  static std::optional<engine::TranslationTable> table;
  return table;
}

}  // namespace

const engine::TranslationTable& TermText::table() {
  auto& loaded = Loaded();
  if (!loaded || loaded->Stale()) loaded = engine::TranslationTable::Load();
  return *loaded;
}

std::string TermText::Get(const std::string& key) {
  return Get(key, Lumora::Util::LumoLanguageManager::ContentsLanguage());
}

std::string TermText::Get(const std::string& key, LanguageId language) {
  const std::string code = LanguageCode::GetCode(language).value_or(kFallbackCode);
  return table().Text(key, code, kFallbackCode);
}
