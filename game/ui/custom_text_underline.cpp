#include "game/ui/custom_text_underline.hpp"

#include <cfenv>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/text_metrics.hpp"

int UnderscoreCount(float textWidth, float underscoreWidth) {
  if (underscoreWidth <= 0 || !std::isfinite(textWidth / underscoreWidth)) return 1;
  // nearbyint rounds as the current mode says: to nearest, halves to even by default.
  const double n = std::nearbyint(static_cast<double>(textWidth) / underscoreWidth);
  if (n < 2) return 1;
  return n > 10000 ? 10000 : static_cast<int>(n);
}

void CustomTextUnderline::Awake() {
  engine::GameObject* child = nullptr;
  for (const auto& candidate : gameObject().children())
    if (candidate->name() == kChildName) child = candidate.get();
  if (!child) child = gameObject().FindPath(kChildName);
  if (!child) return;
  child->SetParent(&gameObject());
  linkText = child->GetComponent<engine::Text>();
}

void CustomTextUnderline::Start() { CreateUnderLine(linkText.get()); }

void CustomTextUnderline::CreateUnderLine(engine::Text* underline) {
  if (!underline) return;
  underline->text = "_";
  const auto* own = gameObject().GetComponent<engine::Text>();
  if (!own) return;
  const int n = UnderscoreCount(engine::TextMetrics::PreferredWidth(*own),
                                engine::TextMetrics::PreferredWidth(*underline));
  underline->text.assign(static_cast<std::size_t>(n), '_');
}
