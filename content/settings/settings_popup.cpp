// The settings popup over the main menu ("Prefabs/PopupLoginInfo_landscape"), its language
// list and list items, and the parental gate shown over it before a document opens.
#include "game/settings/settings_popup.hpp"

#include <string>

#include "content/popup_style.hpp"
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/anim/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/resources.hpp"
#include "game/parents/parent_corner.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/settings/dropdown_contents_language.hpp"
#include "game/settings/dropdown_trigger_active.hpp"
#include "game/settings/gate_texts.hpp"
#include "game/settings/option_dropdown.hpp"
#include "game/settings/parental_gate.hpp"
#include "game/ui/custom_text_underline.hpp"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using namespace popup_style;

// The list and the item are templates of their own: RegisterSettingsPopup registers their builders
// under these two paths, and BuildLanguageDropdown hands the same paths to the dropdown. Use the
// constants at both ends, since a path changed at one end alone would no longer lead to its
// builder.
constexpr const char* kListPrefab = "Prefabs/LanguageDropdownList";
constexpr const char* kItemPrefab = "Prefabs/LanguageDropdownItem";
// Above the scenes' own canvases, below the system-style dialogs.
constexpr int kPopupSortingOrder = 100;

constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kItemColour{1, 0.97f, 0.9f, 1};

// Turns the template's root into a canvas of its own, with the sorting order set before Refresh is
// called. The gate's root gets no canvas.
GameObject* MakeCanvasRoot(GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  auto* canvas = root.AddComponent<engine::Canvas>();
  canvas->sortingOrder = kPopupSortingOrder;
  canvas->Refresh();
  return &root;
}

// The name goes to a new child that fills the parent, so the parent keeps its own. The label is
// returned for further styling, as with the right alignment of "label_language".
engine::Text* AddLabel(GameObject* parent, const std::string& name, const std::string& text,
                       int fontSize, Color color, bool bold = false) {
  GameObject* object = MakeFill(name, parent);
  engine::Text* label = AddText(object, text, fontSize, color);
  label->bold = bold;
  return label;
}

// A pill-shaped button with a text child; `text` is set by the popup.
GameObject* MakeLinkButton(GameObject* group, const std::string& name, const std::string& textName,
                           float x) {
  GameObject* button = MakeRect(name, group, {0.5f, 0.5f}, {x, 0}, {300, 100});
  AddImage(button, kPillLight);
  // A bare Button, without the click handler that AddButton takes: this builder wires no action to
  // the document links.
  button->AddComponent<engine::Button>();
  GameObject* text = MakeRect(textName, button, {0.5f, 0.5f}, {0, 0}, {260, 90});
  AddText(text, "", 26, kInk)->bold = true;
  // The document's name is underlined, as a link reads; the row follows the text's width.
  // Its box is wider than the text's, so a font whose underscore is wider than measured
  // cannot wrap the row onto a second line.
  GameObject* underline =
      MakeRect(CustomTextUnderline::kChildName, text, {0.5f, 0.5f}, {0, -4}, {400, 90});
  // A single underscore is only the starting text. The child is named by CustomTextUnderline's own
  // constant and is in place before that component is added to its parent.
  AddText(underline, "_", 26, kInk)->bold = true;
  text->AddComponent<CustomTextUnderline>();
  return button;
}

void BuildLanguageDropdown(GameObject* row) {
  GameObject* dropdownObject = MakeFill("language_dropdown", row);
  AddImage(dropdownObject, kPillLight);
  auto* dropdown = dropdownObject->AddComponent<OptionDropdown>();
  dropdown->listPrefab = kListPrefab;
  dropdown->itemPrefab = kItemPrefab;
  // These two numbers go with the other templates: 60 is the item's height in BuildItem, and 10 is
  // the viewport's margin in BuildList. Change them together, or the rows and the list's frame no
  // longer agree.
  dropdown->itemHeight = 60;
  dropdown->listPadding = 10;
  GameObject* caption = MakeRect("Label", dropdownObject, {0.5f, 0.5f}, {-20, 0}, {300, 64});
  dropdown->captionText = AddText(caption, "", 32, kInk);
  dropdown->captionText->bold = true;
  GameObject* arrow = MakeRect("Arrow", dropdownObject, {1, 0.5f}, {-42, 0}, {44, 44});
  AddText(arrow, "\xE2\x96\xBC", 28, kInk);  // a downward triangle
  auto* language = dropdownObject->AddComponent<DropdownContentsLanguage>();
  language->offImage = engine::Resources::Load<engine::Sprite>(kPillLight);
  language->onImage = engine::Resources::Load<engine::Sprite>(kPillOrange);
}

void BuildPopup(GameObject& root) {
  MakeCanvasRoot(root);
  auto* popup = root.AddComponent<SettingsPopup>();
  // The click handlers keep this Ref instead of the bare pointer and test what get() returns at
  // each click, so a null result makes the click do nothing.
  engine::Ref<SettingsPopup> self = popup;

  // Takes every touch meant for the menu below while the popup is open.
  AddImage(MakeFill("dim", &root), "", kDim);
  GameObject* panel = MakeRect("panel", &root, {0.5f, 0.5f}, {0, 0}, {1040, 640});
  AddImage(panel, kPanel);

  GameObject* title = MakeRect("popup_title", panel, {0.5f, 1}, {0, -76}, {640, 80});
  AddText(title, "", 48, kInk)->bold = true;

  GameObject* close = MakeRect("btn_close", panel, {1, 1}, {-70, -70}, {96, 96});
  AddImage(close, kClose);
  AddButton(close, [self] {
    if (SettingsPopup* p = self.get()) p->ClosePopup();
  });

  GameObject* weblink = MakeRect("group_weblink", panel, {0.5f, 0}, {0, 130}, {960, 100});
  // The buttons are 300 wide and set 315 apart, which leaves 15 between neighbours inside the
  // 960-wide group. A wider button or a fourth one needs new offsets.
  MakeLinkButton(weblink, "btn_policy", "txt_policy", -315);
  MakeLinkButton(weblink, "btn_license", "txt_license", 0);
  MakeLinkButton(weblink, "btn_terms", "txt_terms", 315);

  // The grown-ups' way into the parents' corner, behind the gate like the documents.
  GameObject* parents = MakeRect("parentsBtn", panel, {0.5f, 0.5f}, {0, -30}, {440, 96});
  AddImage(parents, kPillOrange);
  AddButton(parents, [self] {
    if (SettingsPopup* p = self.get()) p->OpenParentsCorner();
  });
  AddLabel(parents, "txt_parents", TermText::Get("parents_button"), 34, kWhite, true);
  // The opening of the corner is handed over as a callback, so the button only calls
  // OpenParentsCorner and the popup decides when the corner really opens. Calling
  // ParentCorner::Open from the button would skip the gate.
  popup->openParentsCorner = [] { ParentCorner::Open(); };

  // Shares its height and its y of 110 with the language row. The two centres are 430 apart and
  // each box is 400 wide, so a gap of 30 stays between the right-aligned label and the dropdown.
  GameObject* labels = MakeRect("group_label", panel, {0.5f, 0.5f}, {-220, 110}, {400, 76});
  AddLabel(labels, "label_language", "", 36, kInk, true)->alignment = engine::Text::Align::Right;

  // Last, so the open language list is drawn over the document buttons.
  GameObject* row = MakeRect("language_row", panel, {0.5f, 0.5f}, {210, 110}, {400, 76});
  BuildLanguageDropdown(row);
}

void BuildList(GameObject& list) {
  auto* rect = list.AddComponent<engine::RectTransform>();
  // Anchored to the middle of the parent's bottom edge and hung by its own top edge, so the list
  // opens downwards, 6 units below the dropdown. As both anchors meet in one point, sizeDelta is
  // the plain size.
  rect->anchorMin = rect->anchorMax = {0.5f, 0};
  rect->pivot = {0.5f, 1};
  rect->sizeDelta = {400, 100};
  rect->SetAnchoredPosition({0, -6});
  AddImage(&list, kPanel);
  list.AddComponent<DropdownTriggerActive>();
  GameObject* viewport = GameObject::Create("Viewport", &list);
  viewport->AddComponent<engine::RectTransform>()->Stretch(10);
  MakeFill("Content", viewport);
}

void BuildItem(GameObject& item) {
  // The width is the list's 400 less the margin of 10 on each side, 380; the height repeats the
  // dropdown's itemHeight.
  item.AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {380, 60});
  AddImage(&item, "", kItemColour);
  auto* toggle = item.AddComponent<engine::Toggle>();
  // The controller carries state names only, with no clips set here. It is moved into the
  // animator, so it must be complete before that call and not be used after it.
  engine::AnimatorController states;
  states.defaultState = "Normal";
  states.states = {"Normal", "Highlighted", "Pressed", "Selected", "Disabled"};
  item.AddComponent<engine::Animator>()->SetController(std::move(states));
  GameObject* check = MakeRect("Item Checkmark", &item, {0, 0.5f}, {36, 0}, {40, 40});
  // Lets a touch on the tick fall through to the item's own image, which belongs to the toggle.
  AddImage(check, kCheck)->raycastTarget = false;
  toggle->graphic = check;
  GameObject* label = MakeRect("Item Label", &item, {0.5f, 0.5f}, {20, 0}, {300, 56});
  AddText(label, "", 30, kInk);
}

// Stretches over whatever parent it is created under and brings no canvas, so it has to be placed
// inside an existing one. The fixed lines are read from GateTexts once, while building; the
// question and the answer start empty and are handed to the gate through its fields.
void BuildGate(GameObject& root) {
  root.AddComponent<engine::RectTransform>()->Stretch();
  auto* gate = root.AddComponent<ParentalGate>();
  engine::Ref<ParentalGate> self = gate;
  // Covers the popup: a touch anywhere but on the keypad does nothing.
  AddImage(&root, "", {0, 0, 0, 0.6f});

  GameObject* panel = MakeRect("gate_panel", &root, {0.5f, 0.5f}, {0, 0}, {900, 620});
  AddImage(panel, kPanel);
  GameObject* title = MakeRect("gate_title", panel, {0.5f, 1}, {0, -70}, {700, 70});
  AddText(title, GateTexts::Line("gate_title"), 44, kInk)->bold = true;
  GameObject* instruction = MakeRect("gate_instruction", panel, {0.5f, 1}, {0, -140}, {760, 50});
  AddText(instruction, GateTexts::Line("gate_instruction"), 30, kInk);
  GameObject* question = MakeRect("gate_question", panel, {0.5f, 1}, {0, -205}, {820, 70});
  gate->questionText = AddText(question, "", 44, {0.85f, 0.35f, 0.1f, 1});
  gate->questionText->bold = true;
  GameObject* answer = MakeRect("gate_answer", panel, {0.5f, 1}, {0, -275}, {400, 64});
  gate->answerText = AddText(answer, "", 46, kInk);
  // In the answer's place while the keys rest after a wrong answer.
  GameObject* wait = MakeRect("gate_wait", panel, {0.5f, 1}, {0, -275}, {820, 64});
  gate->waitText = AddText(wait, GateTexts::Line("gate_wait"), 28, kInk);
  // Hidden from the start, because it lies at the same -275 as the answer and the two would be
  // drawn over each other.
  wait->SetActive(false);

  GameObject* close = MakeRect("gate_close", panel, {1, 1}, {-66, -66}, {90, 90});
  AddImage(close, kClose);
  AddButton(close, [self] {
    if (ParentalGate* g = self.get()) g->Cancel();
  });

  // A phone's order: 1 to 5 on top, 6 to 9 and 0 below, the eraser beside them.
  GameObject* keypad = MakeRect("gate_keypad", panel, {0.5f, 0}, {0, 150}, {760, 220});
  // One group holds the ten digits and the eraser, so the gate can change them all together. The
  // close button is a child of the panel instead and is not affected by it.
  gate->keypad = keypad->AddComponent<engine::CanvasGroup>();
  const int order[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0};
  for (int i = 0; i < 10; ++i) {
    // The place comes from the index, the value from the table. Index 5 is digit 6 at x -300, y
    // -55; index 9 is digit 0 at x 180, y -55. Keys of 100 at steps of 120 leave 20 between
    // columns.
    const int digit = order[i];
    const float x = -300.0f + 120.0f * static_cast<float>(i % 5);
    const float y = i < 5 ? 55.0f : -55.0f;
    GameObject* key =
        MakeRect("key_" + std::to_string(digit), keypad, {0.5f, 0.5f}, {x, y}, {100, 100});
    AddImage(key, kRoundKey);
    // The digit is captured by value: it is a local of this loop pass and is gone long before the
    // key is pressed.
    AddButton(key, [self, digit] {
      if (ParentalGate* g = self.get()) g->PressDigit(digit);
    });
    AddLabel(key, "label", std::to_string(digit), 44, kInk, true);
  }
  // Continues the lower row past its last digit, 150 to the right of the 0.
  GameObject* erase = MakeRect("key_erase", keypad, {0.5f, 0.5f}, {330, -55}, {150, 84});
  AddImage(erase, kPillOrange);
  AddButton(erase, [self] {
    if (ParentalGate* g = self.get()) g->PressErase();
  });
  AddLabel(erase, "label", GateTexts::Line("gate_erase"), 28, kWhite, true);
}

}  // namespace

// Only stores the builders under their paths; the objects are made when a template is
// instantiated. It therefore has to run before the popup, its list or the gate is first asked for.
void RegisterSettingsPopup() {
  engine::Prefabs::Register(SettingsPopup::kPrefabPath, BuildPopup);
  engine::Prefabs::Register(kListPrefab, BuildList);
  engine::Prefabs::Register(kItemPrefab, BuildItem);
  engine::Prefabs::Register(ParentalGate::kPrefabPath, BuildGate);
}

}  // namespace content
