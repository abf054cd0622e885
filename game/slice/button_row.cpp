/*
 * Collects the live, active buttons first, then places them by their count, changing x and keeping
 * each one's y.
 */
#include "game/slice/button_row.hpp"

#include <vector>

#include "engine/ui/rect_transform.hpp"

void CentreShownButtons(std::span<const engine::Ref<engine::GameObject>> row, float spacing) {
  std::vector<engine::RectTransform*> shown;
  for (const auto& button : row)
    if (engine::GameObject* live = button.get(); live && live->activeSelf())
      if (auto* rect = live->GetComponent<engine::RectTransform>()) shown.push_back(rect);
  if (shown.empty()) return;
  // Three buttons at spacing 100 start at -100 and go on to 0 and 100. The count must not be 0
  // here, as the unsigned subtraction would wrap.
  const float first = -spacing * static_cast<float>(shown.size() - 1) / 2;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const engine::Vec2 at = shown[i]->anchoredPosition();
    shown[i]->SetAnchoredPosition({first + spacing * static_cast<float>(i), at.y});
  }
}
