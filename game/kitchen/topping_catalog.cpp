/*
 * Holds the fixed topping table and the arithmetic that ties a topping's index, counted from 1, to
 * its row, its page and its button. Lookups hand out references and pointers into the constant
 * table, so callers may keep them. An index that fits nowhere gives null or nothing, except in the
 * page lookup, which sorts any number into page 0 or 1.
 */
#include "game/kitchen/topping_catalog.hpp"

namespace {

using enum ToppingPlacingSound;

// Rows must stay in index order without gaps, because FindTopping goes by position and does not
// search the index column.
constexpr std::array<ToppingInfo, kToppingCount> kToppings{{
    {1, "cheese", "Sounds/game/step4/step4_cheese_voice", Topping1, "cheese"},
    {2, "mushroom", "Sounds/game/step4/step4_mushroom_voice", Topping3, "mushroom"},
    {3, "pepperoni", "Sounds/game/step4/step4_pepperoni_voice", Topping4, "pepperoni"},
    {4, "cookie", "Sounds/game/step4/step4_cookie_voice", Topping1, "cookie"},
    {5, "marshmallow", "Sounds/game/step4/step4_marshmello_voice", Marshmallow, "marshmello"},
    {6, "egg", "Sounds/game/step4/step4_egg_voice", Egg, "egg"},
    {7, "olive", "Sounds/game/step4/step4_olive_voice", Topping3, "olive"},
    {8, "pepper", "Sounds/game/step4/step4_pepper_voice", Topping2, "pepper"},
    {9, "shrimp", "Sounds/game/step4/step4_shrimp_voice", Topping4, "shirimp"},
    {10, "fish", "Sounds/game/step4/step4_fish_voice", Topping2, "fish"},
    {11, "poppingcandy", "Sounds/game/step4/step4_poppingcandy_voice", PoppingCandy,
     "poppingcandy"},
    {12, "jellybean", "Sounds/game/step4/step4_jellybean_voice", Jelly, "jellybeen"},
}};

}  // namespace

const std::array<ToppingInfo, kToppingCount>& ToppingCatalog() { return kToppings; }

const ToppingInfo* FindTopping(int index) {
  if (index < 1 || index > kToppingCount) return nullptr;
  return &kToppings[static_cast<std::size_t>(index - 1)];
}

std::string ToppingTemplatePath(const ToppingInfo& topping) {
  return std::string(kToppingTemplateFolder) + "/" + std::string(topping.name);
}

int ToppingPageOf(int index) { return index > kToppingsPerPage ? 1 : 0; }

std::optional<int> ToppingButtonOn(int page, int index) {
  // Topping 9 on page 1 gives 9 - 1 - 6 = 2, the third button; on page 0 it gives 8, past the last
  // button.
  const int button = index - 1 - page * kToppingsPerPage;
  if (page < 0 || page >= kToppingPages || button < 0 || button >= kToppingsPerPage)
    return std::nullopt;
  return button;
}
