#pragma once
// The runner's scores live in their labels as whole numbers in decimal text; the controller
// reads them back from there when it needs them as numbers.
#include <cstdint>
#include <string_view>

#include "engine/core/object.hpp"
#include "engine/ui/graphic.hpp"

namespace runner {

// The number a label shows; 0, with a warning, for a missing label or text that is not a
// whole number (a label the scene left empty reads as 0 without a warning).
[[nodiscard]] std::int64_t ShownScore(const engine::Ref<engine::Text>& label);
// Shows a whole number; a fraction is cut off toward zero. Every score the run makes is
// whole; only a best score stored with a fraction (a hand-edited or foreign preference file)
// has one, and it is cut rather than printed with decimals because the controller reads the
// label back as a whole number: "12.5" would read as 0 and lose the best score.
void ShowScore(const engine::Ref<engine::Text>& label, double score);
// Copies the text of one label into another.
void CopyScore(const engine::Ref<engine::Text>& from, const engine::Ref<engine::Text>& to);

}  // namespace runner
