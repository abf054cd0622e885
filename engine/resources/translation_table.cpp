/*
 * Turns a JSON object of terms into a nested map, term key to language to text, and answers
 * look-ups from it. Load fetches the text resource, passes its text to Parse, then remembers the
 * path and the asset so that Stale can compare them later; a table made by Parse alone has
 * neither. Text builds on Find and keeps a set of the keys it has already warned about.
 */
#include "engine/resources/translation_table.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/log.hpp"
#include "engine/json/json_reader.hpp"
#include "engine/resources/resources.hpp"

namespace engine {

TranslationTable TranslationTable::Parse(std::string_view json, std::string_view source) {
  const std::string where = "translations " + std::string(source);
  TranslationTable table;
  const JsonRead parsed = ReadJson(json);
  if (!parsed) {
    // Read as a missing table: every term shows its key, and the game goes on.
    Log::Error(where + ": not readable JSON: " + parsed.error);
    return table;
  }
  const nlohmann::json& document = *parsed.value;
  if (!document.is_object()) {
    Log::Error(where + ": expected an object of terms, found " + document.type_name());
    return table;
  }
  for (const auto& [key, texts] : document.items()) {
    if (!texts.is_object()) {
      Log::Error(where + ": term \"" + key + "\" is not an object of texts by language");
      continue;
    }
    Texts read;
    for (const auto& [language, text] : texts.items()) {
      if (text.is_string())
        read.emplace(language, text.get<std::string>());
      else
        Log::Error(where + ": term \"" + key + "\" in \"" + language + "\" is not a text");
    }
    // A term whose texts were all left out is still stored, with an empty map. Text relies on this
    // to tell an unknown term from one that lacks a language.
    table.terms_.emplace(key, std::move(read));
  }
  return table;
}

TranslationTable TranslationTable::Load(std::string_view path) {
  auto asset = Resources::Load<TextAsset>(path);
  TranslationTable table;
  if (asset)
    table = Parse(asset->text, path);
  else
    Log::Error("translations " + std::string(path) + ": no such text resource");
  // Set after the assignment from Parse, which replaces the whole table and would wipe them. The
  // path is kept even when the asset is absent, so Stale turns true once the resource can be
  // loaded.
  table.path_ = std::string(path);
  table.source_ = std::move(asset);
  return table;
}

bool TranslationTable::Stale() const {
  // Compares asset pointers, not their texts. A table without a path never counts as stale.
  return !path_.empty() && Resources::Load<TextAsset>(path_) != source_;
}

std::optional<std::string> TranslationTable::Find(std::string_view key,
                                                  std::string_view language) const {
  const auto term = terms_.find(key);
  if (term == terms_.end()) return std::nullopt;
  const auto text = term->second.find(language);
  if (text == term->second.end()) return std::nullopt;
  return text->second;
}

std::string TranslationTable::Text(std::string_view key, std::string_view language,
                                   std::string_view fallback) const {
  // An empty text in the table counts as an answer, so it does not lead on to the fallback.
  if (auto text = Find(key, language)) return *text;
  if (auto text = Find(key, fallback)) return *text;
  // Warnings are remembered by key alone: a later miss of the same key in another language stays
  // silent.
  if (warned_.find(key) == warned_.end()) {
    warned_.emplace(key);
    const std::string term = "\"" + std::string(key) + "\"";
    if (terms_.find(key) == terms_.end())
      Log::Warning("translations: no term " + term);
    else
      Log::Warning("translations: term " + term + " has no text in " + std::string(language) +
                   " or " + std::string(fallback));
  }
  return std::string(key);
}

std::vector<std::string> TranslationTable::keys() const {
  std::vector<std::string> out;
  out.reserve(terms_.size());
  for (const auto& [key, texts] : terms_) out.push_back(key);
  return out;
}

std::vector<std::string> TranslationTable::LanguagesOf(std::string_view key) const {
  std::vector<std::string> out;
  if (const auto term = terms_.find(key); term != terms_.end())
    for (const auto& [language, text] : term->second) out.push_back(language);
  return out;
}

}  // namespace engine
