// The desktop's locale variables as the C library reads them: which one counts, and what a
// locale name gives as language and country.
#include "engine/platform/system_locale.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(SystemLocale, ALocaleNameGivesItsLanguageAndCountry) {
  struct Case {
    const char* name;
    const char* language;
    const char* country;
  } cases[] = {
      {"ko_KR.UTF-8", "ko", "KR"},
      {"pt_BR", "pt", "BR"},
      {"es_ES.UTF-8@euro", "es", "ES"},
      {"EN_us", "en", "US"},
      {"de", "de", ""},
      {"es_419.UTF-8", "es", ""},
      {"C.UTF-8", "", ""},
      {"POSIX", "", ""},
      {"", "", ""},
      {"k_KR", "", ""},
      {"ko-KR", "", ""},
      {"12_KR", "", ""},
  };
  for (const Case& c : cases) {
    const engine::LocaleNames names = engine::ParseLocaleName(c.name);
    EXPECT_EQ(names.language, c.language) << c.name;
    EXPECT_EQ(names.country, c.country) << c.name;
  }
}

TEST(SystemLocale, TheFirstVariableSetAndNotEmptyCounts) {
  struct Case {
    std::map<std::string, std::string> environment;
    const char* language;
  } cases[] = {
      {{{"LANG", "ko_KR.UTF-8"}}, "ko"},
      {{{"LC_MESSAGES", "es_ES"}, {"LANG", "ko_KR.UTF-8"}}, "es"},
      {{{"LC_ALL", "pt_BR"}, {"LC_MESSAGES", "es_ES"}, {"LANG", "ko_KR"}}, "pt"},
      {{{"LC_ALL", ""}, {"LANG", "ko_KR"}}, "ko"},
      // A variable that is set names the locale, even one that names no language.
      {{{"LC_ALL", "C"}, {"LANG", "ko_KR"}}, ""},
      {{}, ""},
  };
  for (const Case& c : cases) {
    const engine::LocaleNames names = engine::LocaleFromEnvironment([&](const char* variable) {
      const auto it = c.environment.find(variable);
      return it == c.environment.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(names.language, c.language);
  }
}

}  // namespace
