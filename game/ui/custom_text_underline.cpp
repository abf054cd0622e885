#include "game/ui/custom_text_underline.hpp"

#include <cfenv>
#include <cmath>

#include "engine/core/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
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
  auto* own = gameObject().GetComponent<engine::Text>();
  if (!own) return;
  // A name too long for its box shrinks to one line, so the underline stays under it.
  const auto* box = gameObject().GetComponent<engine::RectTransform>();
  const float boxWidth = box ? box->rect().width : 0;
  while (boxWidth > 0 && own->fontSize > kSmallestFontSize &&
         engine::TextMetrics::PreferredWidth(*own) > boxWidth)
    --own->fontSize;
  underline->fontSize = own->fontSize;
  const float underscore = engine::TextMetrics::PreferredWidth(*underline);
  float width = engine::TextMetrics::PreferredWidth(*own);
  if (boxWidth > 0 && width > boxWidth) width = boxWidth;
  int n = UnderscoreCount(width, underscore);
  // Never wider than the box, or the row itself would wrap.
  while (n > 1 && boxWidth > 0 && static_cast<float>(n) * underscore > boxWidth) --n;
  underline->text.assign(static_cast<std::size_t>(n), '_');
}
