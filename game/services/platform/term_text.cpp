/*
 * Looks texts up in a translation table that is loaded on first use and kept in the run's state;
 * both Get overloads end in table(), which also decides when to reload.
 */
#include "game/services/platform/term_text.hpp"

#include <optional>

#include "engine/core/run_context.hpp"

namespace {

constexpr const char* kFallbackCode = "en";

// The table as this run loaded it.
struct TermTextState {
  std::optional<engine::TranslationTable> table;
};

std::optional<engine::TranslationTable>& Loaded() {
  return engine::RunState<TermTextState>().table;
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
  // A language without a code is looked up as English, the same code that serves as the fallback.
  const std::string code = LanguageCode::GetCode(language).value_or(kFallbackCode);
  return table().Text(key, code, kFallbackCode);
}
