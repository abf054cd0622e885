#pragma once
// The twelve toppings a child can put on the pizza, numbered 1 to 12 by the index the
// topping buttons pass (0 means none), six to a page.
#include <array>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int kToppingCount = 12;
inline constexpr int kToppingsPerPage = 6;
inline constexpr int kToppingPages = 2;
inline constexpr int kJellybeanTopping = 12;

// Which of the manager's placing clips a topping makes when it lands on the pizza.
enum class ToppingPlacingSound {
  Topping1,
  Topping2,
  Topping3,
  Topping4,
  Marshmallow,
  Egg,
  PoppingCandy,
  Jelly
};

struct ToppingInfo {
  int index;
  std::string_view name;       // also the name of its template and of each placed piece
  std::string_view voicePath;  // spoken name, in the content language's folder
  ToppingPlacingSound placingSound;
  std::string_view analyticsName;
};

// The templates, one per topping, live in this resource folder, named after the topping.
inline constexpr std::string_view kToppingTemplateFolder = "Toppings";

[[nodiscard]] const std::array<ToppingInfo, kToppingCount>& ToppingCatalog();
// Nothing for an index outside 1 to 12.
[[nodiscard]] const ToppingInfo* FindTopping(int index);
[[nodiscard]] std::string ToppingTemplatePath(const ToppingInfo& topping);
// The page a topping's button is on: toppings 1 to 6 on page 0, 7 to 12 on page 1.
[[nodiscard]] int ToppingPageOf(int index);
// The button of a topping counted on `page` (index - 1 on page 0, index - 7 on page 1);
// nothing when that is not one of the page's six buttons.
[[nodiscard]] std::optional<int> ToppingButtonOn(int page, int index);
