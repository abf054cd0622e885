// Feeds arbitrary bytes to the translation table's reader, as the game reads its
// translations resource: it must never throw, and every text it kept must be answered
// for its term and language, ahead of any fallback.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/resources/translation_table.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const engine::TranslationTable table = engine::TranslationTable::Parse(input, "fuzz input");
  if (table.empty() != table.keys().empty()) std::abort();
  for (const auto& key : table.keys()) {
    for (const auto& language : table.LanguagesOf(key)) {
      const auto text = table.Find(key, language);
      if (!text) std::abort();
      if (table.Text(key, language, "no such language") != *text) std::abort();
    }
  }
  // A term the table cannot answer shows its own key.
  if (!table.Find("\x01 no such term", "ko") &&
      table.Text("\x01 no such term", "ko", "en") != "\x01 no such term")
    std::abort();
  return 0;
}
