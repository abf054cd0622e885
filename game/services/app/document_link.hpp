#pragma once
// The app's documents (privacy policy, licences, terms) in the family's language. A page
// in another language sits in a folder named after the language code beside the English
// one (".../docs/privacy" in Korean is ".../docs/ko/privacy"); it is opened when the server
// has it, the English page otherwise (a language the server lacks, no connection).
#include <string>

#include "engine/core/routine.hpp"
#include "game/services/platform/language.hpp"

namespace DocumentLink {

// The address of `url`'s page in the language with code `code`; empty when the address has
// no path to put a language folder into.
[[nodiscard]] std::string InLanguage(const std::string& url, const std::string& code);

// Opens the page in `language` when the server answers for it, else `url` itself, through
// the system browser. Runs on the application object, so closing the popup meanwhile does
// not lose it.
void Open(const std::string& url, LanguageId language);

}  // namespace DocumentLink
