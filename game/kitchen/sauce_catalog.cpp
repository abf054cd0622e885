/*
 * Holds the fixed table of sauces and finds them by position. FindSauce does not search, so each
 * row's `index` must equal its place in the table.
 */
#include "game/kitchen/sauce_catalog.hpp"

const std::array<SauceInfo, kSauceCount>& SauceCatalog() {
  static constexpr std::array<SauceInfo, kSauceCount> kSauces{{
      {0, "tomato", "ff5d2b", "Sounds/game/step3/step3_tomatosauce_voice", "tomato", false},
      {1, "basil", "C2EA53", "Sounds/game/step3/step3_basilpesto_voice", "basil", true},
      {2, "jam", "ff98c6", "Sounds/game/step3/step3_jam_voice", "jam", false},
      {3, "lemon", "ffe064", "Sounds/game/step3/step3_lemonsauce_voice", "lemon", true},
      {4, "choco", "b45d29", "Sounds/game/step3/step3_chocosauce_voice", "choco", false},
      {5, "hot", "de3945", "Sounds/game/step3/step3_hotsauce_voice", "hot", true},
  }};
  return kSauces;
}

const SauceInfo* FindSauce(int index) {
  // Checked before the cast, since -1 as an unsigned size would point far outside the table.
  if (index < 0 || index >= kSauceCount) return nullptr;
  return &SauceCatalog()[static_cast<std::size_t>(index)];
}
