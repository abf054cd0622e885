#include "engine/automation/screen_layout.hpp"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/automation/json_values.hpp"
#include "engine/automation/object_lookup.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/text_metrics.hpp"

namespace engine::automation {
namespace {

constexpr float kLinePitch = 1.2f;  // font sizes from one line to the next
// Layout sums floats; a rectangle this close to the edge still fits.
constexpr float kTolerance = 0.5f;

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
         inner.x + inner.width <= outer.x + outer.width + kTolerance &&
         inner.y + inner.height <= outer.y + outer.height + kTolerance;
}

// The safe area with the screen's top-left origin, as every rectangle of the answer.
Rect SafeAreaFromTopLeft() {
  const Rect area = Screen::safeArea();
  return {area.x, static_cast<float>(Screen::height()) - area.y - area.height, area.width,
          area.height};
}

// The nearest control at or above `hit`: the one a touch there goes to.
const GameObject* ControlAbove(const GameObject* hit) {
  for (const GameObject* o = hit; o; o = o->parent())
    if (o->GetComponent<Selectable>()) return o;
  return nullptr;
}

// A control that would take a touch at its centre now: interactable, and not under
// another element that takes the touch first (a popup's backdrop, a control on top).
bool TakesTouches(const GameObject& object, const Rect& onScreen) {
  const auto* control = object.GetComponent<Selectable>();
  if (!control || !control->IsInteractable()) return false;
  const EventSystem* events = EventSystem::Current();
  if (!events) return true;
  const GameObject* hit = events->RaycastUI(FromTopLeft(onScreen.Center()));
  return ControlAbove(hit) == &object;
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

bool HasInk(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") != std::string_view::npos;
}

bool Clipped(const GameObject& object, const Rect& onScreen, const Rect& screen) {
  // A text inside its box inside the screen is inside the screen too.
  if (!Inside(onScreen, screen)) return true;
  const auto* text = object.GetComponent<Text>();
  const auto* rt = object.GetComponent<RectTransform>();
  if (!text || !rt || !HasInk(text->text)) return false;
  const Rect box = rt->rect();
  const auto fits = [&](int fontSize) {
    const TextBlock block = MeasureTextBlock(*text, box.width, fontSize);
    return !block.wordCut && block.height <= box.height + kTolerance;
  };
  // A text held to its box is whole when some size down to its smallest fits.
  const int smallest =
      text->minFontSize > 0 ? std::min(text->minFontSize, text->fontSize) : text->fontSize;
  for (int size = text->fontSize; size >= smallest; --size)
    if (fits(size)) return false;
  return true;
}

void AddShown(const GameObject& object, const Rect& screen, Json& out) {
  if (!object.activeInHierarchy()) return;
  if (object.GetComponent<RectTransform>() || object.GetComponent<SpriteRenderer>()) {
    if (const std::optional<Rect> onScreen = ScreenRectOf(object)) {
      Json entry{{"name", object.name()},
                 {"path", FullPath(object)},
                 {"screenRect", JsonArray(*onScreen)},
                 {"interactable", TakesTouches(object, *onScreen)},
                 {"clipped", Clipped(object, *onScreen, screen)}};
      if (const auto* text = object.GetComponent<Text>()) entry["text"] = text->text;
      out.push_back(std::move(entry));
    }
  }
  for (const auto& child : object.children()) AddShown(*child, screen, out);
}

}  // namespace

TextBlock MeasureTextBlock(const Text& text, float boxWidth) {
  return MeasureTextBlock(text, boxWidth, text.fontSize);
}

TextBlock MeasureTextBlock(const Text& text, float boxWidth, int fontSize) {
  const float space = TextMetrics::PreferredWidth(" ", fontSize, text.bold);
  TextBlock block;
  int lines = 0;
  for (std::string_view line : Lines(text.text)) {
    // Greedy wrap at spaces: a word goes on the line while the line still fits the box.
    float lineWidth = 0;
    bool lineStarted = false;
    ++lines;
    for (std::size_t start = 0; start <= line.size();) {
      std::size_t end = line.find(' ', start);
      if (end == std::string_view::npos) end = line.size();
      const std::string_view word = line.substr(start, end - start);
      start = end + 1;
      if (word.empty()) continue;
      const float wordWidth = TextMetrics::PreferredWidth(word, fontSize, text.bold);
      if (wordWidth > boxWidth + kTolerance) block.wordCut = true;
      if (lineStarted && lineWidth + space + wordWidth > boxWidth + kTolerance) {
        block.width = std::max(block.width, lineWidth);
        ++lines;
        lineWidth = wordWidth;
      } else {
        lineWidth += (lineStarted ? space : 0) + wordWidth;
      }
      lineStarted = true;
    }
    block.width = std::max(block.width, lineWidth);
  }
  const auto size = static_cast<float>(fontSize);
  block.height = size + static_cast<float>(lines - 1) * size * kLinePitch;
  return block;
}

Json LayoutOf(const World& world) {
  const Rect screen{0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
  Json objects = Json::array();
  for (const GameObject* root : world.Roots()) AddShown(*root, screen, objects);
  return Json{{"screen", {Screen::width(), Screen::height()}},
              {"safeArea", JsonArray(SafeAreaFromTopLeft())},
              {"objects", std::move(objects)}};
}

}  // namespace engine::automation
