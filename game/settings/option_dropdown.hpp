#pragma once
// A button that opens a list of text options below itself and keeps the chosen one. The
// list exists only while it is open: the object "Dropdown List" under the dropdown, made
// from `listPrefab` (which holds "Viewport/Content"), with the item template first under
// "Content" (inactive) and one item per option after it, each made from `itemPrefab` (a
// Toggle with a Text child "Item Label"). A transparent blocker under the list closes
// it when a touch lands anywhere else.
#include <string>
#include <vector>

#include "engine/core/event.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_events.hpp"
#include "engine/ui/selectable.hpp"

class OptionDropdown : public engine::Selectable, public engine::IPointerClickHandler {
 public:
  static constexpr const char* kListName = "Dropdown List";
  static constexpr const char* kContentPath = "Viewport/Content";
  static constexpr const char* kItemLabelName = "Item Label";
  static constexpr const char* kBlockerName = "Blocker";
  static constexpr int kNoValue = -1;

  struct OptionData {
    std::string text;
  };

  // Set by the scene.
  std::string listPrefab;
  std::string itemPrefab;
  float itemHeight = 64;
  float listPadding = 8;
  engine::Text* captionText = nullptr;  // shows the chosen option's text

  // The chosen index, after a change by the user or by SetValue.
  engine::Event<int> onValueChanged;
  engine::Event<> onListShown;
  engine::Event<> onListHidden;

  void ClearOptions();
  void AddOptions(const std::vector<OptionData>& options);
  [[nodiscard]] const std::vector<OptionData>& options() const { return options_; }

  // kNoValue, or an index of the options.
  [[nodiscard]] int value() const { return value_; }
  // A value outside the options becomes kNoValue, with a warning. Notifies only a change.
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  void RefreshShownValue();

  void Show();
  void Hide();
  [[nodiscard]] bool IsShown() const { return static_cast<bool>(list_); }
  [[nodiscard]] engine::GameObject* list() const { return list_.get(); }

  void OnPointerClick(const engine::PointerEventData& e) override;
  void Awake() override;
  void OnDisable() override;

 private:
  [[nodiscard]] int Checked(int value) const;
  void ChooseItem(int index);
  void AddBlocker(engine::GameObject& list);
  engine::GameObject* AddItem(engine::GameObject& content, int index, const std::string& text);

  std::vector<OptionData> options_;
  int value_ = kNoValue;
  engine::Ref<engine::GameObject> list_;
  engine::Ref<engine::Text> caption_;
};
