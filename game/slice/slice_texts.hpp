#pragma once
// The puzzle's words in the content language: fixed texts by term key from the game's
// translation table, and the texts with a number in them built from a term and the number
// written the way the language writes it (a decimal comma in Portuguese and Spanish).
#include <string>

#include "game/services/platform/language.hpp"

namespace slice_texts {

// Term keys of the puzzle's fixed texts.
inline constexpr const char* kTitle = "slice_title";
inline constexpr const char* kChoosePizza = "slice_choose_pizza";
inline constexpr const char* kMyPizzas = "slice_my_pizzas";

// "22.5" / "22,5": a short decimal number.
[[nodiscard]] std::string Number(float value, LanguageId language);
// "ACCURACY 22.5%", "정확도 22.5%", "PRECISIÓN 22,5%".
[[nodiscard]] std::string Accuracy(float value);
[[nodiscard]] std::string Accuracy(float value, LanguageId language);
// "Reach 90% to open the next pizza!" with the accuracy that opens it.
[[nodiscard]] std::string ReachNext(float accuracy);

}  // namespace slice_texts
