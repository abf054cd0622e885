/*
 * Keeps the ingredients in a compile-time table and hands out references into it, which stay valid
 * for the whole program.
 */
#include "game/kitchen/mix_ingredient_catalog.hpp"

#include <cstddef>

namespace {

using enum Ingredient;

constexpr std::array<MixIngredientInfo, kIngredientCount> kIngredients{{
    {Water, "water", "Sounds/game/step1/step1_water_voice", "Sounds/game/step1/step1_water"},
    {Flour, "flour", "Sounds/game/step1/step1_flour_voice", "Sounds/game/step1/step1_flour"},
    {Oil, "oil", "Sounds/game/step1/step1_oil_voice", "Sounds/game/step1/step1_oil"},
    {Salt, "salt", "Sounds/game/step1/step1_salt_voice", "Sounds/game/step1/step1_salt"},
    {Sugar, "sugar", "Sounds/game/step1/step1_sugar_voice", "Sounds/game/step1/step1_sugar"},
    {Candy, "candy", "Sounds/game/step1/step1_candy_voice", "Sounds/game/step1/step1_candy"},
}};

// The table is indexed by the ingredient's value; a wrong order would mix up the sounds.
constexpr bool InIndexOrder() {
  // Each row must sit at its own enum value, for example Salt (3) in the fourth row; otherwise the
  // build stops at the assertion below.
  for (std::size_t i = 0; i < kIngredients.size(); ++i)
    if (static_cast<std::size_t>(kIngredients[i].ingredient) != i) return false;
  return true;
}
static_assert(InIndexOrder());

}  // namespace

const std::array<MixIngredientInfo, kIngredientCount>& MixIngredientCatalog() {
  return kIngredients;
}

// There is no range check here, so an index coming from a button must be checked before it is cast
// to Ingredient.
const MixIngredientInfo& MixIngredientOf(Ingredient ingredient) {
  return kIngredients[static_cast<std::size_t>(ingredient)];
}
