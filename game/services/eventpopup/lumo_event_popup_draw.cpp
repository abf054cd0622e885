#include "game/services/eventpopup/lumo_event_popup_draw.hpp"

#include <optional>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/net/http_request.hpp"
#include "engine/platform/platform.hpp"
#include "engine/text/text_cap.hpp"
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
  if (capped.size() != text.size())
    Log::Warning("event popup \"" + std::string(name) + "\" of " + std::to_string(text.size()) +
                 " bytes is cut to " + std::to_string(cap) + " characters");
  return capped;
}

std::string WithLineBreaks(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at))
    text.replace(at, 2, "\n"), ++at;
  return text;
}

// Four whole numbers: x, y, width, height in picture pixels from the top-left corner.
std::optional<std::vector<int>> TouchRect(const json& dialog, const char* key, std::string& why) {
  const json* rect = Member(dialog, key);
  if (!rect || !rect->is_array() || rect->size() != 4) {
    why = std::string("\"") + key + "\" is not a list of four numbers";
    return std::nullopt;
  }
  std::vector<int> out;
  for (const json& v : *rect) {
    if (!v.is_number_integer() || v.get<std::int64_t>() < -100000 ||
        v.get<std::int64_t>() > 100000) {
      why = std::string("\"") + key + "\" holds " + v.dump() + ", not a pixel count";
      return std::nullopt;
    }
    out.push_back(static_cast<int>(v.get<std::int64_t>()));
  }
  if (out[2] < 0 || out[3] < 0) {
    why = std::string("\"") + key + "\" has a negative size";
    return std::nullopt;
  }
  return out;
}

engine::RectTransform* AddRect(GameObject* object) {
  return object->AddComponent<engine::RectTransform>();
}

GameObject* TouchArea(const char* name, GameObject* picture, const std::vector<int>& rect,
                      std::function<void()> onTouch) {
  GameObject* area = GameObject::Create(name, picture);
  engine::RectTransform* rt = AddRect(area);
  rt->anchorMin = rt->anchorMax = rt->pivot = {0, 1};
  rt->sizeDelta = {static_cast<float>(rect[2]), static_cast<float>(rect[3])};
  rt->SetAnchoredPosition({static_cast<float>(rect[0]), -static_cast<float>(rect[1])});
  area->AddComponent<engine::Image>()->color = {0, 0, 0, 0};
  area->AddComponent<engine::Button>()->onClick.AddListener(std::move(onTouch));
  return area;
}

}  // namespace

LumoEventPopupDraw::LumoEventPopupDraw(json dialogType)
    : joEventPopupDialogType(std::move(dialogType)) {}

void LumoEventPopupDraw::DrawPopup() {
  const std::string type = TextOf(Member(joEventPopupDialogType, "type"));
  if (type == "alert")
    DrawAlert();
  else if (type == "image")
    DrawImage();
  else
    Log::Warning("event popup dialog type \"" + type +
                 "\" is neither alert nor image; nothing shown");
}

void LumoEventPopupDraw::DrawAlert() {
  const json& dialog = joEventPopupDialogType;
  std::optional<std::string> message = DialogText(dialog, "message");
  if (message) message = WithLineBreaks(*message);
  std::optional<std::string> closeText = DialogText(dialog, "close_btn");
  if (closeText && closeText->empty()) closeText.reset();
  auto self = shared_from_this();
  LumoNativePopupController::ShowPopupCustom(
      DialogText(dialog, "title"), message, DialogText(dialog, "ok_btn"), closeText,
      [self] { self->OnOKBtn(); }, [self] { self->OnCloseBtn(); });
}

void LumoEventPopupDraw::DrawImage() {
  const json& dialog = joEventPopupDialogType;
  std::string why;
  const json* image = Member(dialog, "image");
  const json* url = image ? Member(*image, "url") : nullptr;
  if (!url || !url->is_string()) why = "\"image\".\"url\" is not a text";
  std::optional<std::vector<int>> okRect, closeRect;
  if (why.empty()) okRect = TouchRect(dialog, "ok_rect", why);
  if (why.empty()) closeRect = TouchRect(dialog, "close_rect", why);
  if (!why.empty()) {
    Log::Error("[Exception] " + why);
    return;
  }
  if (url->get_ref<const std::string&>().empty()) return;
  LumoApplication::Instance()->StartRoutine(
      corDownloadPicture(shared_from_this(), url->get<std::string>(), *okRect, *closeRect));
}

engine::Routine LumoEventPopupDraw::corDownloadPicture(std::shared_ptr<LumoEventPopupDraw> self,
                                                       std::string url, std::vector<int> okRect,
                                                       std::vector<int> closeRect) {
  const std::uint64_t sceneAtRequest = engine::SceneManager::loadCount();
  auto request = engine::HttpRequest::GetPicture(url);
  co_await engine::UntilDone(request);
  if (!request->succeeded()) {
    Log::Error("event popup picture download failed (" + url + "): " + request->error());
    co_return;
  }
  if (engine::SceneManager::loadCount() != sceneAtRequest) {
    Log::Info("the scene changed while the event popup picture loaded; it is not shown");
    co_return;
  }
  auto picture = KeepPopupPicture(request->body());
  if (!picture) {
    Log::Error("event popup picture from " + url + " is not shown: " + picture.error);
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
  canvas->Refresh();
  eventPopupObj = root;

  GameObject* fade = GameObject::Create("fade", root);
  AddRect(fade)->Stretch();
  fade->AddComponent<engine::Image>()->color = {0, 0, 0, 0.4f};

  GameObject* popup = GameObject::Create("popup", root);
  engine::RectTransform* popupRect = AddRect(popup);
  popupRect->Place({0.5f, 0.5f}, {0, 0},
                   {static_cast<float>(picture->width), static_cast<float>(picture->height)});
  auto* image = popup->AddComponent<engine::Image>();
  image->SetSprite(std::move(picture));

  auto self = shared_from_this();
  TouchArea("ok", popup, okRect, [self] { self->OnOKBtn(); });
  TouchArea("close", popup, closeRect, [self] { self->OnCloseBtn(); });
}

void LumoEventPopupDraw::OnOKBtn() { Answer(true); }
void LumoEventPopupDraw::OnCloseBtn() { Answer(false); }

void LumoEventPopupDraw::Answer(bool isOK) {
  // One answer per popup: a second touch in the frame it closes is not a second answer.
  if (answered_) return;
  answered_ = true;
  if (GameObject* popup = eventPopupObj.get()) {
    popup->SetActive(false);
    engine::Ref<GameObject> doomed = popup;
    LumoApplication::Instance()->StartRoutine(
        [](engine::Ref<GameObject> target) -> engine::Routine {
          co_await engine::Seconds(kPopupRemoveDelaySeconds);
          if (GameObject* alive = target.get()) engine::World::Require().Destroy(alive);
        }(doomed));
  }
  auto keepAlive = shared_from_this();
  for (const OnClickEventPopup& listener : onClickPopup) listener(isOK);
}

}  // namespace Lumora::Util::EventPopup
