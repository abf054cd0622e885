/*
 * Keeps options and a chosen index in the component, and builds the visible list from prefabs at
 * each opening. A tapped item's toggle calls ChooseItem, which hides the list and then sets the
 * value, so onListHidden is raised before onValueChanged. list_ doubles as the open flag. New
 * values pass through Checked and ClearOptions resets the index, so value_ is kNoValue or a valid
 * index into options_.
 */
#include "game/settings/option_dropdown.hpp"

#include <functional>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/rect_transform.hpp"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Positions are kept relative to the parent's rectangle; changing a rectangle's size or
// anchors therefore moves the anchor points of everything below it. This keeps every
// anchored position below `rect` as it was.
void ChangeKeepingLayout(RectTransform& rect, const std::function<void(RectTransform&)>& change) {
  // Parents are collected before their children and restored in that order. The changed rectangle
  // itself is not in the list, so a position that the change gives it stays.
  std::vector<std::pair<RectTransform*, engine::Vec2>> kept;
  std::function<void(GameObject&)> collect = [&](GameObject& o) {
    for (const auto& child : o.children()) {
      if (auto* rt = child->GetComponent<RectTransform>())
        kept.emplace_back(rt, rt->anchoredPosition());
      collect(*child);
    }
  };
  collect(rect.gameObject());
  change(rect);
  for (auto& [rt, position] : kept) rt->SetAnchoredPosition(position);
}

}  // namespace

// RefreshShownValue writes through this reference, so a refresh before Awake shows nothing.
void OptionDropdown::Awake() { caption_ = captionText; }

// The list belongs to an open dropdown; a hidden dropdown shows no list.
void OptionDropdown::OnDisable() { Hide(); }

void OptionDropdown::ClearOptions() {
  options_.clear();
  // An old index could lie beyond the next set of options. No event is raised, and the caption
  // keeps its text until the next refresh.
  value_ = kNoValue;
}

void OptionDropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
}

int OptionDropdown::Checked(int value) const {
  // With three options, -1 and 0 to 2 pass unchanged, while 3 becomes -1.
  if (value == kNoValue || (value >= 0 && value < static_cast<int>(options_.size()))) return value;
  engine::Log::Warning("OptionDropdown " + name() + ": no option " + std::to_string(value) +
                       " among " + std::to_string(options_.size()) + "; nothing is chosen");
  return kNoValue;
}

void OptionDropdown::SetValue(int value) {
  const int checked = Checked(value);
  if (checked == value_) return;
  value_ = checked;
  // The caption is updated before the listeners run, so they meet a dropdown that already shows
  // the new value.
  RefreshShownValue();
  onValueChanged.Invoke(value_);
}

void OptionDropdown::SetValueWithoutNotify(int value) {
  value_ = Checked(value);
  RefreshShownValue();
}

void OptionDropdown::RefreshShownValue() {
  if (engine::Text* caption = caption_.get())
    caption->text =
        value_ == kNoValue ? std::string() : options_[static_cast<std::size_t>(value_)].text;
}

void OptionDropdown::OnPointerClick(const engine::PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  if (IsShown())
    Hide();
  else
    Show();
}

void OptionDropdown::Show() {
  if (IsShown() || !isActiveAndEnabled()) return;
  GameObject* list = engine::Prefabs::Instantiate(listPrefab, &gameObject());
  GameObject* content = list ? list->FindPath(kContentPath) : nullptr;
  auto* listRect = list ? list->GetComponent<RectTransform>() : nullptr;
  if (!content || !listRect) {
    engine::Log::Error("OptionDropdown " + name() + ": the list prefab \"" + listPrefab +
                       "\" has no " + kContentPath + "; the list stays closed");
    if (list) engine::World::Require().Destroy(list);
    return;
  }
  list->SetName(kListName);
  // Must be set before onListShown, whose listeners reach the open list through list().
  list_ = list;
  // With the default sizes, three options give 2 * 8 + 3 * 64 = 208. The template is not counted,
  // since it is inactive.
  const float height = 2 * listPadding + itemHeight * static_cast<float>(options_.size());
  ChangeKeepingLayout(*listRect, [height](RectTransform& rt) { rt.sizeDelta.y = height; });

  // Added first, so the option with index i is the template's sibling i + 1. Index -1 places it
  // half a row above the top edge, at +32 for a height of 64.
  if (GameObject* itemTemplate = AddItem(*content, kNoValue, std::string())) {
    itemTemplate->SetName("Item");
    itemTemplate->SetActive(false);
  }
  for (std::size_t i = 0; i < options_.size(); ++i)
    AddItem(*content, static_cast<int>(i), options_[i].text);
  AddBlocker(*list);
  onListShown.Invoke();
}

void OptionDropdown::Hide() {
  GameObject* open = list_.get();
  if (!open) return;
  // Cleared before the destruction and the event, so IsShown is already false for the listeners
  // and a nested Hide returns at once.
  list_.reset();
  engine::World::Require().Destroy(open);
  onListHidden.Invoke();
}

GameObject* OptionDropdown::AddItem(GameObject& content, int index, const std::string& text) {
  GameObject* item = engine::Prefabs::Instantiate(itemPrefab, &content);
  auto* rect = item ? item->GetComponent<RectTransform>() : nullptr;
  if (!rect) {
    engine::Log::Error("OptionDropdown " + name() + ": the item prefab \"" + itemPrefab +
                       "\" cannot be made");
    if (item) engine::World::Require().Destroy(item);
    return nullptr;
  }
  item->SetName("Item " + std::to_string(index) + ": " + text);
  const float height = itemHeight;
  // The centre of the row, measured down from the content's top edge: index 2 at height 64 gives
  // -64 * 2.5 = -160.
  const float top = -itemHeight * (static_cast<float>(index) + 0.5f);
  ChangeKeepingLayout(*rect, [height, top](RectTransform& rt) {
    // Both anchors sit on the top edge and span the full width, so a sizeDelta of 0 across means
    // as wide as the content.
    rt.anchorMin = {0, 1};
    rt.anchorMax = {1, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.sizeDelta = {0, height};
    rt.SetAnchoredPosition({0, top});
  });
  if (GameObject* label = item->FindChild(kItemLabelName))
    if (auto* labelText = label->GetComponent<engine::Text>()) labelText->text = text;
  if (auto* toggle = item->GetComponent<engine::Toggle>()) {
    // The template's index equals value_ when nothing is chosen; the first test keeps its toggle
    // off even then.
    toggle->SetIsOnWithoutNotify(index != kNoValue && index == value_);
    engine::Ref<OptionDropdown> self = this;
    // The toggle's new state is ignored, so a tap that switches the chosen item off still closes
    // the list; SetValue then sees no change and raises no event.
    toggle->onValueChanged.AddListener([self, index](bool) {
      if (OptionDropdown* dropdown = self.get()) dropdown->ChooseItem(index);
    });
  }
  return item;
}

void OptionDropdown::AddBlocker(GameObject& list) {
  // Under everything else of the list, and large enough to cover any screen.
  GameObject* blocker = GameObject::Create(kBlockerName, &list);
  blocker->AddComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {20000, 20000});
  blocker->AddComponent<engine::Image>()->color = engine::Color::Clear();
  engine::Ref<OptionDropdown> self = this;
  // Closing this way leaves value_ alone.
  blocker->AddComponent<engine::Button>()->onClick.AddListener([self] {
    if (OptionDropdown* dropdown = self.get()) dropdown->Hide();
  });
  // The children are copied first because SetAsLastSibling reorders the row being walked. Moving
  // them to the end one by one keeps their own order: A, B, Blocker becomes Blocker, A, B.
  std::vector<GameObject*> above;
  for (const auto& child : list.children())
    if (child.get() != blocker) above.push_back(child.get());
  for (GameObject* child : above) child->SetAsLastSibling();
}

void OptionDropdown::ChooseItem(int index) {
  // Drops a toggle event that arrives after the list has closed.
  if (!IsShown()) return;
  Hide();
  SetValue(index);
}
