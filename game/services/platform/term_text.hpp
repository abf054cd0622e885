#pragma once
// The game's texts by term key ("alert_button_ok") in the content language, from the
// translation table in the assets. A language the table has no text for shows English; a
// key it does not know shows the key itself, with a warning once.
#include <string>

#include "engine/resources/translation_table.hpp"
#include "game/services/platform/language.hpp"

class TermText {
 public:
  [[nodiscard]] static std::string Get(const std::string& key);
  [[nodiscard]] static std::string Get(const std::string& key, LanguageId language);
  // The table as loaded; read again when the assets it came from change.
  [[nodiscard]] static const engine::TranslationTable& table();
};
