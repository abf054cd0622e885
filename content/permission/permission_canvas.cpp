// The template "Prefabs/PermissionCanvas": the one-time permission notice over the title.
// A dimmed screen, a card with the notice's heading picture, the scrolling contents (the
// required list, then the optional headers and list) and the confirm button. The rows are
// added by LumoPermissionNotice from the build's settings.
#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/services/permission/lumo_permission_notice.hpp"

namespace content {
namespace {

using engine::GameObject;
using Lumora::Util::LumoPermissionNotice;

constexpr int kNoticeSortingOrder = 100;  // over every scene canvas
constexpr float kContentsWidth = 1080;
constexpr float kViewportHeight = 430;  // between the heading and the button

// A picture of the notice, in the device's language.
engine::Image* AddNoticePicture(GameObject* object, const std::string& name) {
  auto* image = object->AddComponent<engine::Image>();
  // The heading, titles and button are named as the rows are, so they are found the way
  // the rows are found.
  image->SetSprite(LumoPermissionNotice::RowPicture(name));
  image->raycastTarget = false;
  return image;
}

GameObject* ContentsPart(const std::string& name, GameObject* contents, float height,
                         const std::string& picture = "") {
  GameObject* part = MakeRect(name, contents, {0.5f, 1}, {0, 0}, {kContentsWidth, height});
  if (!picture.empty()) AddNoticePicture(part, picture);
  return part;
}

void BuildPermissionCanvas(GameObject& root) {
  root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Canvas>()->sortingOrder = kNoticeSortingOrder;
  auto* notice = root.AddComponent<LumoPermissionNotice>();

  // Takes every touch, so nothing behind the notice can be pressed.
  AddImage(MakeFill("dim", &root), "", {0.05f, 0.1f, 0.2f, 0.6f});
  GameObject::Create("PermissionEventSystem", &root);

  GameObject* card = MakeRect("card", &root, {0.5f, 0.5f}, {0, 0}, {1200, 700});
  AddImage(card, "PermissionNotice/Images/notice_card");

  GameObject* heading = MakeRect("noticeImage", card, {0.5f, 1}, {0, -70}, {1100, 110});
  AddNoticePicture(heading, "notice_heading");
  heading->SetActive(false);
  notice->noticeImage = heading;
  GameObject* plainText = MakeRect("noticeText", card, {0.5f, 1}, {0, -70}, {1100, 110});
  notice->noticeText = AddText(plainText, "", 36, {0.3f, 0.2f, 0.1f, 1});

  GameObject* viewport =
      MakeRect("viewport", card, {0.5f, 0.5f}, {0, -8}, {kContentsWidth, kViewportHeight});
  GameObject* contents = MakeRect("contents", viewport, {0.5f, 1}, {0, 0}, {kContentsWidth, 0});
  notice->contents = contents;

  float headers = 0;
  auto part = [&](const std::string& name, float height, const std::string& picture) {
    headers += height;
    return ContentsPart(name, contents, height, picture);
  };
  part("Required_title", 64, "required_title");
  notice->requiredList = part("requiredList", 0, "");
  part("Optional_offset", 24, "");
  part("Optional_title", 64, "optional_title");
  part("Optional_desc", 52, "optional_desc");
  notice->optionalList = part("optionalList", 0, "");
  contents->GetComponent<engine::RectTransform>()->sizeDelta.y = headers;

  GameObject* confirm = MakeRect("button", card, {0.5f, 0}, {0, 70}, {320, 100});
  AddNoticePicture(confirm, "btn_confirm")->raycastTarget = true;
  notice->button = confirm->AddComponent<engine::Button>();
}

}  // namespace

void RegisterPermissionCanvas() {
  engine::Prefabs::Register(LumoPermissionNotice::kTemplatePath, BuildPermissionCanvas);
}

}  // namespace content
