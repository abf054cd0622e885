#pragma once
// The six ingredients of the mixing step, in the order of the index their buttons pass:
// each is spoken in the content language and heard going into the bowl.
#include <array>
#include <string_view>

// What goes into the bowl; the value is the index the ingredient buttons pass.
enum class Ingredient : int { Water = 0, Flour = 1, Oil = 2, Salt = 3, Sugar = 4, Candy = 5 };
inline constexpr int kIngredientCount = 6;

struct MixIngredientInfo {
  Ingredient ingredient;
  std::string_view name;        // also the name of its button ("waterBtn") and bowl picture
  std::string_view voicePath;   // spoken name, in the content language's folder
  std::string_view effectPath;  // heard as it goes into the bowl
};

[[nodiscard]] const std::array<MixIngredientInfo, kIngredientCount>& MixIngredientCatalog();
[[nodiscard]] const MixIngredientInfo& MixIngredientOf(Ingredient ingredient);
