/*
 * Turns the dialog record of one event into a popup and reports the answer to it. DrawPopup
 * chooses by the record's type: an alert goes to the native popup controller, while a picture is
 * checked, downloaded in a coroutine and built as a canvas with two invisible touch areas. Either
 * kind hands its button presses to Answer, which calls the listeners at most once, with true for
 * OK and false for close. The object must be owned by a shared_ptr, because the button callbacks
 * and the coroutine hold it through shared_from_this while they wait.
 */
#include "game/services/eventpopup/lumo_event_popup_draw.hpp"

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/platform.hpp"
#include "engine/text/text_cap.hpp"
#include "engine/ui/back_handler.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "game/services/app/lumo_application.hpp"
#include "game/services/consent/dialog_text_limits.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/eventpopup/event_popup_rules.hpp"
#include "game/services/eventpopup/popup_picture.hpp"

namespace Lumora::Util::EventPopup {
namespace {

using engine::GameObject;
using engine::Log;
using json = nlohmann::json;

// A dialog text: absent (or null) stays absent; a longer one than the card takes is cut.
std::optional<std::string> DialogText(const json& dialog, const char* key) {
  const json* value = Member(dialog, key);
  if (!value || value->is_null()) return std::nullopt;
  const std::string_view name = key;
  const std::size_t cap = name == "title"     ? kMaxDialogTitleCharacters
                          : name == "message" ? kMaxDialogMessageCharacters
                                              : kMaxDialogButtonCharacters;
  std::string text = TextOf(value);
  std::string capped = engine::CapText(text, cap);
  // A changed byte length is the sign that the text was cut. The warning gives the old length in
  // bytes but the limit in characters, which differ for text outside ASCII.
  if (capped.size() != text.size())
    Log::Warning("event popup \"" + std::string(name) + "\" of " + std::to_string(text.size()) +
                 " bytes is cut to " + std::to_string(cap) + " characters");
  return capped;
}

std::string WithLineBreaks(std::string text) {
  // Replaces a backslash followed by the letter n with one real line break. The position then
  // moves past the inserted break: a pair found at 1 is replaced there and the search resumes at
  // 2.
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
    text.replace(at, 2, "\n"), ++at;
  return text;
}

// Four whole numbers: x, y, width, height in picture pixels from the top-left corner. A
// negative size or a value past 100000 (no picture is that large: they are refused past
// 4096) is a record that cannot be meant, refused rather than drawn as an area no one can
// find or one that overflows the layout's arithmetic.
std::optional<std::vector<int>> TouchRect(const json& dialog, const char* key, std::string& why) {
  const json* rect = Member(dialog, key);
  if (!rect || !rect->is_array() || rect->size() != 4) {
    why = std::string("\"") + key + "\" is not a list of four numbers";
    return std::nullopt;
  }
  std::vector<int> out;
  for (const json& v : *rect) {
    // The integer test comes first, so a text or a fraction such as 1.5 is refused before its
    // value is read as a number.
    if (!v.is_number_integer() || v.get<std::int64_t>() < -100000 ||
        v.get<std::int64_t>() > 100000) {
      why = std::string("\"") + key + "\" holds " + v.dump() + ", not a pixel count";
      return std::nullopt;
    }
    out.push_back(static_cast<int>(v.get<std::int64_t>()));
  }
  // Only the sizes are held to zero or more; a negative x or y within the range passes, so an area
  // may begin outside the picture.
  if (out[2] < 0 || out[3] < 0) {
    why = std::string("\"") + key + "\" has a negative size";
    return std::nullopt;
  }
  return out;
}

engine::RectTransform* AddRect(GameObject* object) {
  return object->AddComponent<engine::RectTransform>();
}

// `rect` in picture pixels from the picture's top-left corner, drawn `scale` times as big.
GameObject* TouchArea(const char* name, GameObject* picture, const std::vector<int>& rect,
                      float scale, std::function<void()> onTouch) {
  GameObject* area = GameObject::Create(name, picture);
  engine::RectTransform* rt = AddRect(area);
  // Anchors and pivot sit at the parent's top-left corner, where y grows upward, so the distance
  // down from the top is negated below. At scale 0.5 the list 100, 200, 80, 40 becomes a 40 by 20
  // area at (50, -100).
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  const auto scaled = [scale](int pixels) { return static_cast<float>(pixels) * scale; };
  rt->sizeDelta = {scaled(rect[2]), scaled(rect[3])};
  rt->SetAnchoredPosition({scaled(rect[0]), -scaled(rect[1])});
  area->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
  area->AddComponent<engine::Button>()->onClick.AddListener(std::move(onTouch));
  return area;
}

// The canvas's safe area in its own units, from its bottom-left corner.
engine::Rect SafeAreaOf(const engine::Canvas& canvas) {
  const engine::Rect whole = canvas.gameObject().GetComponent<engine::RectTransform>()->rect();
  const engine::EdgeInsets lost = canvas.safeInsets();
  return {lost.left, lost.bottom, whole.width - lost.left - lost.right,
          whole.height - lost.bottom - lost.top};
}

}  // namespace

LumoEventPopupDraw::LumoEventPopupDraw(json dialogType)
    : joEventPopupDialogType(std::move(dialogType)) {}

// A record without a type reads as an empty text and so ends in CannotShow, like an unknown type.
void LumoEventPopupDraw::DrawPopup() {
  const std::string type = TextOf(Member(joEventPopupDialogType, "type"));
  if (type == "alert")
    DrawAlert();
  else if (type == "image")
    DrawImage();
  else
    CannotShow("its dialog type \"" + type + "\" is neither alert nor image");
}

// Reports through onCannotShow alone: the click listeners are not called, so a popup that never
// appeared does not count as answered.
void LumoEventPopupDraw::CannotShow(const std::string& why) {
  Log::Warning("event popup not shown: " + why);
  if (onCannotShow) onCannotShow(why);
}

void LumoEventPopupDraw::DrawAlert() {
  const json& dialog = joEventPopupDialogType;
  std::optional<std::string> message = DialogText(dialog, "message");
  if (message) message = WithLineBreaks(*message);
  std::optional<std::string> closeText = DialogText(dialog, "close_btn");
  // An empty close text is passed on as an absent one; the OK text gets no such treatment.
  if (closeText && closeText->empty()) closeText.reset();
  auto self = shared_from_this();
  LumoNativePopupController::ShowPopupCustom(
      DialogText(dialog, "title"), message, DialogText(dialog, "ok_btn"), closeText,
      [self] { self->OnOKBtn(); }, [self] { self->OnCloseBtn(); });
}

void LumoEventPopupDraw::DrawImage() {
  const json& dialog = joEventPopupDialogType;
  // This text doubles as the failure flag: each later check runs only while it is empty, so the
  // first problem is the one reported, and both rectangles are known to hold values once it is
  // still empty at the end.
  std::string why;
  const json* image = Member(dialog, "image");
  const json* url = image ? Member(*image, "url") : nullptr;
  if (!url || !url->is_string()) why = "\"image\".\"url\" is not a text";
  std::optional<std::vector<int>> okRect, closeRect;
  if (why.empty()) okRect = TouchRect(dialog, "ok_rect", why);
  if (why.empty()) closeRect = TouchRect(dialog, "close_rect", why);
  if (!why.empty()) {
    Log::Error("[Exception] " + why);
    CannotShow(why);
    return;
  }
  if (url->get_ref<const std::string&>().empty()) {
    CannotShow("its picture has no address");
    return;
  }
  LumoApplication::Instance()->StartRoutine(
      corDownloadPicture(shared_from_this(), url->get<std::string>(), *okRect, *closeRect));
}

// Takes everything by value, since the coroutine outlives the DrawImage call that starts it; the
// shared_ptr keeps the object alive through the download.
engine::Routine LumoEventPopupDraw::corDownloadPicture(std::shared_ptr<LumoEventPopupDraw> self,
                                                       std::string url, std::vector<int> okRect,
                                                       std::vector<int> closeRect) {
  // Read before the first wait, so that any scene load during the download makes the later
  // comparison fail.
  const std::uint64_t sceneAtRequest = engine::SceneManager::loadCount();
  auto request = engine::HttpRequest::GetPicture(url);
  co_await engine::UntilDone(request);
  if (!request->succeeded()) {
    Log::Error("event popup picture download failed (" + url + "): " + request->error());
    self->CannotShow("its picture could not be downloaded");
    co_return;
  }
  if (engine::SceneManager::loadCount() != sceneAtRequest) {
    // The child has left the menu: a popup over the kitchen or the runner would cover the
    // play. It was never seen, so no answer is kept and it is offered at the next visit.
    Log::Info("the scene changed while the event popup picture loaded; it is not shown");
    // Unlike the failures around it, this exit does not call onCannotShow either.
    co_return;
  }
  auto picture = KeepPopupPicture(request->body());
  if (!picture) {
    Log::Error("event popup picture from " + url + " is not shown: " + picture.error);
    self->CannotShow("its picture cannot be used");
    co_return;
  }
  self->BuildImagePopup(*picture.value, okRect, closeRect);
}

void LumoEventPopupDraw::BuildImagePopup(std::shared_ptr<engine::Sprite> picture,
                                         const std::vector<int>& okRect,
                                         const std::vector<int>& closeRect) {
  GameObject* root = GameObject::Create("PopupCanvas");
  AddRect(root);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = kPopupSortingOrder;
  canvas->referenceResolution = {kPopupReferenceWidth, kPopupReferenceHeight};
  // The reference resolution is set before this call, and the root's rect and safe insets are read
  // only after it, because the layout below is computed in canvas units.
  canvas->Refresh();
  // Answer hides and removes the popup through this reference. An alert never sets it, so for an
  // alert Answer only calls the listeners.
  eventPopupObj = root;

  GameObject* fade = GameObject::Create("fade", root);
  AddRect(fade)->Stretch();
  fade->AddComponent<engine::Image>()->color = {0, 0, 0, 0.4f};

  // A picture bigger than the screen would put its touch areas out of reach.
  const engine::Rect safeArea = SafeAreaOf(*canvas);
  const PopupPlacement placed = FitPopupPicture(
      {static_cast<float>(picture->width), static_cast<float>(picture->height)}, safeArea);
  const engine::Rect whole = root->GetComponent<engine::RectTransform>()->rect();
  GameObject* popup = GameObject::Create("popup", root);
  engine::RectTransform* popupRect = AddRect(popup);
  // The placement counts from the canvas's bottom-left corner, while the popup is anchored at the
  // centre, so half the canvas size is subtracted. On a 1000 by 600 canvas a picture centred at
  // (520, 300) gets the offset (20, 0).
  popupRect->Place({0.5f, 0.5f},
                   placed.picture.Center() - engine::Vec2{whole.width / 2, whole.height / 2},
                   {placed.picture.width, placed.picture.height});
  auto* image = popup->AddComponent<engine::Image>();
  // The sprite is moved away here, so its width and height have to be read before this line, as
  // the fitting above does.
  image->SetSprite(std::move(picture));

  auto self = shared_from_this();
  // Both areas are children of the picture and use its scale, which keeps them over the same parts
  // of it after it has been fitted to the screen.
  TouchArea("ok", popup, okRect, placed.scale, [self] { self->OnOKBtn(); });
  TouchArea("close", popup, closeRect, placed.scale, [self] { self->OnCloseBtn(); });
  // The back key is the close area.
  root->AddComponent<engine::BackHandler>()->onBack = [self] { self->OnCloseBtn(); };
}

void LumoEventPopupDraw::OnOKBtn() { Answer(true); }
void LumoEventPopupDraw::OnCloseBtn() { Answer(false); }

void LumoEventPopupDraw::Answer(bool isOK) {
  // One answer per popup: a second touch in the frame it closes is not a second answer.
  if (answered_) return;
  // Set before any listener runs, so a listener that leads back into Answer returns at once.
  answered_ = true;
  if (GameObject* popup = eventPopupObj.get()) {
    // Hidden immediately but destroyed later, so the button whose click is still being handled is
    // not removed in the middle of its own callback.
    popup->SetActive(false);
    engine::Ref<GameObject> doomed = popup;
    // The target is a parameter, not a capture: a coroutine's frame keeps its own copy of
    // parameters, whereas captures would vanish with the temporary lambda when this statement
    // ends.
    LumoApplication::Instance()->StartRoutine(
        [](engine::Ref<GameObject> target) -> engine::Routine {
          co_await engine::Seconds(kPopupRemoveDelaySeconds);
          // Looked up again after the wait, because the popup may already have been destroyed by
          // then.
          if (GameObject* alive = target.get()) engine::World::Require().Destroy(alive);
        }(doomed));
  }
  // A listener may release the last outside reference to this object; this one keeps it, and the
  // list being walked, alive until the loop ends.
  auto keepAlive = shared_from_this();
  for (const OnClickEventPopup& listener : onClickPopup) listener(isOK);
}

}  // namespace Lumora::Util::EventPopup
