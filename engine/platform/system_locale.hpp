#pragma once
// The language and country a desktop's locale names ("ko_KR.UTF-8" -> "ko", "KR"), read from
// the variables the C library reads, in its order: the first of LC_ALL, LC_MESSAGES and LANG
// that is set and not empty. "C" and "POSIX" name neither. A part that is not letters
// ("es_419") is left empty rather than guessed.
//
//   const engine::LocaleNames locale = engine::LocaleFromEnvironment();
//   if (options.language.empty()) options.language = locale.language;
//
// Pure apart from the lookup it is given; no allocation beyond the two strings.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

struct LocaleNames {
  std::string language;  // lower case, two or three letters, or empty
  std::string country;   // upper case, two letters, or empty
};

[[nodiscard]] LocaleNames ParseLocaleName(std::string_view name);

using EnvironmentLookup = std::function<const char*(const char*)>;
[[nodiscard]] LocaleNames LocaleFromEnvironment(const EnvironmentLookup& lookup);
[[nodiscard]] LocaleNames LocaleFromEnvironment();  // the process's own environment

}  // namespace engine
