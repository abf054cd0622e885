#pragma once
// The device's system language, numbered as the platform reports it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class SystemLanguage : int {
  Afrikaans = 0,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  ChineseSimplified,
  ChineseTraditional,
  Unknown
};

inline constexpr int kSystemLanguageCount = 43;

// The enumeration name ("Korean"); values outside the list give their number as text.
[[nodiscard]] std::string SystemLanguageName(SystemLanguage language);
// The language of an ISO 639-1 code or a locale ("ko", "pt-BR", "zh_CN"); Unknown when
// the code names no listed language.
[[nodiscard]] SystemLanguage SystemLanguageFromCode(std::string_view code);

}  // namespace engine
