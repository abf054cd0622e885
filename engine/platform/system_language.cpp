/*
 * Translates system languages in two directions: from the enumeration value to its name, and from
 * a device's language code or locale to the value. The first is an index into a table in
 * enumeration order, the second a search through a table of codes. Chinese is decided apart from
 * that search, because its value depends on the script or region that follows the language.
 */
#include "engine/platform/system_language.hpp"

#include <array>
#include <cctype>
#include <string>
#include <utility>

#include "engine/text/ascii.hpp"

namespace engine {
namespace {

// Indexed by the number of the enumeration value, so the order here must be that of
// SystemLanguage: Korean is 23 and must stay the 24th name. The array size is fixed by
// kSystemLanguageCount; a name too many does not compile, but a name too few does and leaves an
// empty string at the end. A new language therefore changes the enumeration, the count and this
// list together.
constexpr std::array<std::string_view, kSystemLanguageCount> kNames = {"Afrikaans",
                                                                       "Arabic",
                                                                       "Basque",
                                                                       "Belarusian",
                                                                       "Bulgarian",
                                                                       "Catalan",
                                                                       "Chinese",
                                                                       "Czech",
                                                                       "Danish",
                                                                       "Dutch",
                                                                       "English",
                                                                       "Estonian",
                                                                       "Faroese",
                                                                       "Finnish",
                                                                       "French",
                                                                       "German",
                                                                       "Greek",
                                                                       "Hebrew",
                                                                       "Hungarian",
                                                                       "Icelandic",
                                                                       "Indonesian",
                                                                       "Italian",
                                                                       "Japanese",
                                                                       "Korean",
                                                                       "Latvian",
                                                                       "Lithuanian",
                                                                       "Norwegian",
                                                                       "Polish",
                                                                       "Portuguese",
                                                                       "Romanian",
                                                                       "Russian",
                                                                       "SerboCroatian",
                                                                       "Slovak",
                                                                       "Slovenian",
                                                                       "Spanish",
                                                                       "Swedish",
                                                                       "Thai",
                                                                       "Turkish",
                                                                       "Ukrainian",
                                                                       "Vietnamese",
                                                                       "ChineseSimplified",
                                                                       "ChineseTraditional",
                                                                       "Unknown"};

// ISO 639-1 codes as devices report them (Romanian as "ro", Hebrew also as "iw").
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},     {"ar", SystemLanguage::Arabic},
    {"eu", SystemLanguage::Basque},        {"be", SystemLanguage::Belarusian},
    {"bg", SystemLanguage::Bulgarian},     {"ca", SystemLanguage::Catalan},
    {"zh", SystemLanguage::Chinese},       {"cs", SystemLanguage::Czech},
    {"da", SystemLanguage::Danish},        {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},       {"et", SystemLanguage::Estonian},
    {"fo", SystemLanguage::Faroese},       {"fi", SystemLanguage::Finnish},
    {"fr", SystemLanguage::French},        {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},         {"he", SystemLanguage::Hebrew},
    {"iw", SystemLanguage::Hebrew},        {"hu", SystemLanguage::Hungarian},
    {"is", SystemLanguage::Icelandic},     {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian},    {"it", SystemLanguage::Italian},
    {"ja", SystemLanguage::Japanese},      {"ko", SystemLanguage::Korean},
    {"lv", SystemLanguage::Latvian},       {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},     {"nb", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},        {"pt", SystemLanguage::Portuguese},
    {"ro", SystemLanguage::Romanian},      {"ru", SystemLanguage::Russian},
    {"sh", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},     {"es", SystemLanguage::Spanish},
    {"sv", SystemLanguage::Swedish},       {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},       {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese},
};

}  // namespace

// Accepts any number cast to the enumeration, not just the listed values, and never reads outside
// the table. The last listed value, 42, gives "Unknown", while 43 gives the text "43" and -1 gives
// "-1".
std::string SystemLanguageName(SystemLanguage language) {
  const int v = static_cast<int>(language);
  // Both ends are checked because the underlying type is a signed int; a negative number would
  // turn into a huge index in the cast below.
  if (v < 0 || v >= kSystemLanguageCount) return std::to_string(v);
  return std::string(kNames[static_cast<std::size_t>(v)]);
}

// Compares without regard to case and accepts both '-' and '_' as separators, so "pt-BR", "pt_br"
// and "PT" all give Portuguese. Outside Chinese, whatever follows the first separator has no
// influence on the result.
SystemLanguage SystemLanguageFromCode(std::string_view code) {
  const std::string lower = AsciiLower(code);
  // Without a separator find_first_of gives npos, and substr then keeps the whole text: "ko" stays
  // "ko", while "zh_CN" is cut to "zh". An empty code gives an empty base, which matches no row
  // and ends as Unknown.
  const std::string base = lower.substr(0, lower.find_first_of("-_"));
  // Must come before the table search, which would find the plain "zh" row and lose the difference
  // between the written forms. The tests below look at the whole lower-case code, since the base
  // no longer holds the script or region.
  if (base == "zh") {
    // "zh-Hant" matches by its script and "zh-TW" or "zh_HK" by the region at the end. This test
    // runs first, so "zh-Hant-CN" is Traditional although it ends in "cn".
    if (lower.find("hant") != std::string::npos || lower.ends_with("tw") || lower.ends_with("hk"))
      return SystemLanguage::ChineseTraditional;
    if (lower.find("hans") != std::string::npos || lower.ends_with("cn"))
      return SystemLanguage::ChineseSimplified;
    // Reached when neither script nor region decides, as with a bare "zh" or with "zh-SG".
    return SystemLanguage::Chinese;
  }
  // The base must equal a code in full, so the three-letter "kor" is not taken for "ko". Several
  // codes may lead to one language, as "no" and "nb" do for Norwegian; a code listed twice would
  // give its first row.
  for (const auto& [c, language] : kCodes)
    if (c == base) return language;
  return SystemLanguage::Unknown;
}

}  // namespace engine
