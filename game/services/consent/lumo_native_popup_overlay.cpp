#include "game/services/consent/lumo_native_popup_overlay.hpp"

#include <algorithm>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/back_handler.hpp"
#include "engine/ui/rect_transform.hpp"

namespace Lumora::Util {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

constexpr const char* kPanelPicture = "images/common/panel";
constexpr Color kBlockerColor{0, 0, 0, 0.55f};
constexpr Color kPanelColor{1.0f, 0.96f, 0.86f, 1};  // when the panel picture is missing
constexpr Color kTitleColor{0.42f, 0.24f, 0.12f, 1};
constexpr Color kMessageColor{0.30f, 0.20f, 0.14f, 1};
constexpr Color kOkColor{1.0f, 0.58f, 0.18f, 1};
constexpr Color kCancelColor{0.55f, 0.62f, 0.70f, 1};
constexpr Color kToastColor{0.15f, 0.15f, 0.15f, 0.88f};
constexpr Vec2 kButtonSize{280, 90};
constexpr float kButtonY = 80;
constexpr float kButtonSpread = 170;
// The smallest type a long text of the card is drawn at before it is cut.
constexpr int kMinTitleSize = 28;
constexpr int kMinMessageSize = 22;
constexpr int kMinLabelSize = 22;

GameObject* MakeRect(const char* name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Place(anchor, position, size);
  return o;
}

GameObject* MakeFill(const char* name, GameObject* parent) {
  GameObject* o = GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>()->Stretch();
  return o;
}

// A text that stays inside its part of the card: smaller type first, then cut with "…".
engine::Text* AddText(GameObject* o, int fontSize, Color color, bool bold, int minFontSize = 0) {
  auto* text = o->AddComponent<engine::Text>();
  text->fontSize = fontSize;
  text->minFontSize = minFontSize;
  text->color = color;
  text->bold = bold;
  return text;
}

engine::Image* AddQuad(GameObject* o, Color color) {
  auto* image = o->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

// A button with a centred label; returns the label.
engine::Text* MakeButton(const char* name, GameObject* parent, Color color,
                         std::function<void()> onClick) {
  GameObject* o = MakeRect(name, parent, {0.5f, 0}, {0, kButtonY}, kButtonSize);
  AddQuad(o, color);
  o->AddComponent<engine::Button>()->onClick.AddListener(std::move(onClick));
  return AddText(MakeFill("Label", o), 36, Color::White(), true, kMinLabelSize);
}

// An empty action is allowed and does nothing. A standard exception ends here as an error line, so
// a failing action does not break the click handling that called it.
void RunAction(const std::function<void()>& action) {
  if (!action) return;
  try {
    action();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("[Exception] ") + e.what());
  }
}

}  // namespace

void LumoNativePopupOverlay::Awake() {
  PersistentSingleton::Awake();
  GameObject* root = &gameObject();
  // The object may already carry a RectTransform, so one is added only when it is missing.
  if (!root->GetComponent<engine::RectTransform>()) root->AddComponent<engine::RectTransform>();
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kSortingOrder;
  canvas->Refresh();
  BuildDialog(root);
  BuildToast(root);  // after the dialog: a toast shows above an open dialog
  // Asked for while a scene was being built, before this overlay was woken.
  if (!dialogs_.empty()) PresentFrontDialog();
  // The Show methods start nothing while their widgets are null, so whatever was queued until now
  // has to be started here.
  if (!toasts_.empty()) PresentNextToast();
}

void LumoNativePopupOverlay::BuildDialog(GameObject* root) {
  dialogLayer_ = MakeFill("Dialog", root);
  // Takes every touch that misses the panel, so nothing of the scene below reacts.
  AddQuad(MakeFill("DialogBlocker", dialogLayer_), kBlockerColor);

  GameObject* panel = MakeRect("DialogPanel", dialogLayer_, {0.5f, 0.5f}, {0, 0}, {800, 520});
  if (engine::Resources::Exists(kPanelPicture)) {
    AddQuad(panel, Color::White())->sprite = engine::Resources::Load<engine::Sprite>(kPanelPicture);
  } else {
    engine::Log::Warning(std::string("Dialog panel picture missing: ") + kPanelPicture);
    AddQuad(panel, kPanelColor);
  }
  titleText_ = AddText(MakeRect("DialogTitle", panel, {0.5f, 1}, {0, -75}, {700, 70}), 44,
                       kTitleColor, true, kMinTitleSize);
  messageText_ = AddText(MakeRect("DialogMessage", panel, {0.5f, 0.5f}, {0, 25}, {700, 220}), 34,
                         kMessageColor, false, kMinMessageSize);
  cancelLabel_ =
      MakeButton("DialogCancelButton", panel, kCancelColor, [this] { PressDialogButton(false); });
  cancelButton_ = cancelLabel_->gameObject().parent();
  okLabel_ = MakeButton("DialogOkButton", panel, kOkColor, [this] { PressDialogButton(true); });
  okRect_ = okLabel_->gameObject().parent()->GetComponent<engine::RectTransform>();
  // While a dialog shows, the back key is its cancel button. A dialog without one (a forced
  // update, a start-up that cannot go on) keeps the key from the scene below and stays.
  dialogLayer_->AddComponent<engine::BackHandler>()->onBack = [this] {
    if (!dialogs_.empty() && dialogs_.front().cancelAction) PressDialogButton(false);
  };
  dialogLayer_->SetActive(false);
}

void LumoNativePopupOverlay::BuildToast(GameObject* root) {
  toastObject_ = MakeRect("Toast", root, {0.5f, 0}, {0, 110}, {900, 90});
  // A toast must not take touches: neither this background nor, through the group below, anything
  // else in it blocks what lies underneath.
  AddQuad(toastObject_, kToastColor)->raycastTarget = false;
  toastGroup_ = toastObject_->AddComponent<engine::CanvasGroup>();
  toastGroup_->blocksRaycasts = false;
  toastGroup_->interactable = false;
  toastText_ = AddText(MakeFill("ToastText", toastObject_), 32, Color::White(), false);
  toastObject_->SetActive(false);
}

void LumoNativePopupOverlay::ShowDialog(LumoNativePopupDesc desc) {
  dialogs_.push_back(std::move(desc));
  // A size of 1 means nothing was open before, so the new dialog can show at once. Otherwise it
  // waits for PressDialogButton(). A null layer means Awake() has not built the widgets yet.
  if (dialogs_.size() == 1 && dialogLayer_) PresentFrontDialog();
}

void LumoNativePopupOverlay::PresentFrontDialog() {
  // With the queue empty this closes the layer, so the same call serves to show the next dialog
  // and to hide the last.
  if (dialogs_.empty()) {
    dialogLayer_->SetActive(false);
    return;
  }
  const LumoNativePopupDesc& desc = dialogs_.front();
  titleText_->text = desc.title;
  messageText_->text = desc.msg;
  okLabel_->text = desc.btnOk;
  // The action alone decides the layout: with it, cancel sits at -170 and OK at 170; without it,
  // cancel is hidden and OK moves to the middle.
  const bool twoButtons = static_cast<bool>(desc.cancelAction);
  cancelLabel_->text = desc.btnCancel;
  cancelButton_->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      {-kButtonSpread, kButtonY});
  cancelButton_->SetActive(twoButtons);
  okRect_->SetAnchoredPosition({twoButtons ? kButtonSpread : 0, kButtonY});
  dialogLayer_->SetActive(true);
}

void LumoNativePopupOverlay::PressDialogButton(bool ok) {
  // A press that comes when no dialog is open is ignored, since reading the front of an empty
  // queue is undefined.
  if (dialogs_.empty()) return;
  // Closed before the action runs, so an action that opens a dialog sees this one gone.
  LumoNativePopupDesc closed = std::move(dialogs_.front());
  // The description was moved to a local first, so its actions outlive the removed entry. The next
  // waiting dialog is presented before the action runs, and a dialog opened by that action goes
  // behind those already waiting.
  dialogs_.pop_front();
  PresentFrontDialog();
  RunAction(ok ? closed.okAction : closed.cancelAction);
}

void LumoNativePopupOverlay::ShowToast(std::string text, bool isLong) {
  toasts_.push_back({std::move(text), isLong});
  // As with dialogs, only the first entry starts the display; later ones are picked up by Update()
  // when their turn comes.
  if (toasts_.size() == 1 && toastObject_) PresentNextToast();
}

void LumoNativePopupOverlay::PresentNextToast() {
  if (toasts_.empty()) {
    toastObject_->SetActive(false);
    return;
  }
  const PendingToast& toast = toasts_.front();
  // The history grows when a toast appears, not when it is asked for, so waiting toasts are not in
  // it yet.
  toastsShown_.push_back({toast.text, toast.isLong});
  toastText_->text = toast.text;
  // A toast of several lines (a dated confirmation) gets a box that holds them all.
  constexpr float kOneLineHeight = 90;
  constexpr float kLineHeight = 44;
  // Line breaks are counted, so a single line gives 0 and the height stays 90. Three lines have
  // two breaks and give 90 + 2 * 44 = 178.
  const auto lines = static_cast<float>(std::count(toast.text.begin(), toast.text.end(), '\n'));
  auto* box = toastObject_->GetComponent<engine::RectTransform>();
  box->sizeDelta.y = kOneLineHeight + lines * kLineHeight;
  // The last toast may have left the group nearly transparent and the clock run out, so both are
  // reset for each new one.
  toastGroup_->alpha = 1;
  toastElapsed_ = 0;
  toastObject_->SetActive(true);
}

void LumoNativePopupOverlay::Update() {
  if (toasts_.empty() || !toastObject_) return;
  // Unscaled time keeps toasts running out even while the game's time scale is slowed or zero.
  toastElapsed_ += engine::Time::unscaledDeltaTime();
  const float shown = toasts_.front().isLong ? kLongToastSeconds : kShortToastSeconds;
  // Negative while the toast is still fully shown; from 0 on it is the time spent fading. Halfway
  // through the fade the alpha is 0.5.
  const float fading = toastElapsed_ - shown;
  if (fading < 0) return;
  if (fading < kToastFadeSeconds) {
    toastGroup_->alpha = 1 - fading / kToastFadeSeconds;
    return;
  }
  // The finished toast must leave the queue first, because PresentNextToast() shows whatever is at
  // the front, or hides the box when nothing is left.
  toasts_.pop_front();
  PresentNextToast();
}

}  // namespace Lumora::Util
