#pragma once
// The six sauces a child can paint on the pizza, by the index their buttons pass. The
// index is also the sauce's ending index.
#include <array>
#include <string_view>

struct SauceInfo {
  int index;
  std::string_view name;       // for logs and object names
  std::string_view hexCode;    // the brush colour, without "#"
  std::string_view voicePath;  // the sauce's name, spoken; loaded in the content language
  std::string_view analyticsName;
  bool usesSecondPaintingSound;  // step3_applysauce2 instead of step3_applysauce
};

inline constexpr int kSauceCount = 6;

[[nodiscard]] const std::array<SauceInfo, kSauceCount>& SauceCatalog();
// Nothing for an index outside 0..5.
[[nodiscard]] const SauceInfo* FindSauce(int index);
