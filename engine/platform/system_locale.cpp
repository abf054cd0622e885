/*
 * Splits a POSIX locale name into language and country and finds that name through an environment
 * lookup. The overload without arguments passes in std::getenv, so both ways share the same search
 * and parsing.
 */
#include "engine/platform/system_locale.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace engine {
namespace {

bool AllLetters(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
  });
}

std::string Cased(std::string_view text, int (*change)(int)) {
  std::string out(text);
  // The C case functions need a value in the unsigned char range; a negative char would be
  // undefined behaviour.
  for (char& c : out) c = static_cast<char>(change(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

LocaleNames ParseLocaleName(std::string_view name) {
  // language[_territory][.codeset][@modifier]
  name = name.substr(0, name.find_first_of(".@"));
  if (name == "C" || name == "POSIX") return {};
  const std::size_t underscore = name.find('_');
  const std::string_view language = name.substr(0, underscore);
  const std::string_view country =
      underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
  LocaleNames names;
  if (AllLetters(language) && language.size() >= 2 && language.size() <= 3)
    names.language = Cased(language, &::tolower);
  // A country is kept only beside a valid language: "ko_KR" gives both, "es_419" only "es", and
  // "1_KR" nothing.
  if (!names.language.empty() && AllLetters(country) && country.size() == 2)
    names.country = Cased(country, &::toupper);
  return names;
}

LocaleNames LocaleFromEnvironment(const EnvironmentLookup& lookup) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = lookup(variable);
    // The first variable with text decides even if its name parses to nothing: LC_ALL=C hides
    // LANG=ko_KR.
    if (value && *value) return ParseLocaleName(value);
  }
  return {};
}

LocaleNames LocaleFromEnvironment() {
  return LocaleFromEnvironment([](const char* variable) { return std::getenv(variable); });
}

}  // namespace engine
