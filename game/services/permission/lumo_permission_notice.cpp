#include "game/services/permission/lumo_permission_notice.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "game/services/platform/language.hpp"

namespace Lumora::Util {
namespace {

constexpr const char* kOptionalHeaders[] = {"Optional_title", "Optional_desc", "Optional_offset"};
constexpr const char* kEventSystemObject = "PermissionEventSystem";

engine::RectTransform* RectOf(engine::GameObject* object) {
  return object ? object->GetComponent<engine::RectTransform>() : nullptr;
}

// Rows and list areas hang from the top edge of their parent, so growing them pushes what
// follows down instead of out of both ends.
void HangFromTop(engine::RectTransform& rect, float y) {
  rect.anchorMin = rect.anchorMax = {0.5f, 1};
  rect.pivot = {0.5f, 1};
  rect.SetAnchoredPosition({0, -y});
}

engine::GameObject* FindBelow(engine::GameObject& root, const std::string& name) {
  if (root.name() == name) return &root;
  for (const auto& child : root.children())
    if (auto* found = FindBelow(*child, name)) return found;
  return nullptr;
}

}  // namespace

int LumoPermissionNotice::MaskOf(const std::array<bool, permission_platform::kNoticeRows>& rows) {
  int mask = 0;
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i]) mask |= 1 << i;
  return mask;
}

std::shared_ptr<engine::Sprite> LumoPermissionNotice::RowPicture(const std::string& name) {
  std::string asFolders = std::string(kRowPictureFolder) + name;
  std::replace(asFolders.begin(), asFolders.end(), '\\', '/');
  // The loader finds no "/" in the backslashed name, so its candidates are the language
  // folder at the top with the whole name in it, then the English one; our resources are
  // read with "/" between folders.
  const std::string code = LanguageCode::GetCode(engine::Platform::systemLanguage()).value_or("");
  for (const std::string& topLevel : {"res-" + code + "/" + asFolders, "res-en/" + asFolders})
    if (engine::Resources::Exists(topLevel))
      if (auto picture = engine::Resources::Load<engine::Sprite>(topLevel)) return picture;
  return LumoResourceLoader::Load<engine::Sprite>(asFolders);
}

float LumoPermissionNotice::DragThresholdFor(float dotsPerInch) {
  return std::floor(dotsPerInch * 0.5f / 2.54f);
}

void LumoPermissionNotice::Awake() {
  if (engine::Prefs::GetInt(kConfirmedKey, 0) != 0) {
    OnClickConfirm();
    return;
  }
  if (auto* canvas = gameObject().GetComponent<engine::Canvas>()) {
    const bool wide = engine::Screen::width() > engine::Screen::height();
    // A wide screen fits the whole card; an upright one keeps the notice's own blend.
    canvas->scaleMode = wide ? engine::Canvas::ScaleMode::FitReference
                             : engine::Canvas::ScaleMode::MatchWidthOrHeight;
    canvas->matchWidthOrHeight = kTallScreenMatch;
    canvas->Refresh();
  }
  if (button) {
    button->onClick.AddListener([self = engine::Ref<LumoPermissionNotice>(this)] {
      if (self) self->OnClickConfirm();
    });
  } else {
    engine::Log::Error("LumoPermissionNotice: the template has no confirm button.");
  }

  const auto selection = permission_platform::ReadNoticeSelection();
  nRequire = MaskOf(selection.require);
  nOptional = MaskOf(selection.optional);
  if (nRequire == 0 && nOptional == 0) {
    // Nothing to tell: without this the title would wait for a notice nobody sees.
    engine::Log::Info("LumoPermissionNotice: no permission is listed; going on to the menu.");
    Remove();
    engine::SceneManager::LoadScene(kNextScene);
    return;
  }
  if (nOptional == 0)
    for (const char* name : kOptionalHeaders)
      if (auto* header = FindBelow(gameObject(), name)) header->SetActive(false);

  engine::Time::SetTimeScale(0);
  holdsGameTime = true;
  if (requiredList && optionalList && contents) {
    SettingPermission(*requiredList, nRequire);
    SettingPermission(*optionalList, nOptional);
    ArrangeContents();
  } else {
    engine::Log::Error("LumoPermissionNotice: the template lacks its list areas.");
  }
  if (noticeImage) noticeImage->SetActive(true);
  if (noticeText) noticeText->gameObject().SetActive(false);

  if (FindBelow(gameObject(), kEventSystemObject)) {
    if (auto* events = engine::EventSystem::Current()) {
      previousDragThreshold = events->dragThreshold;
      events->dragThreshold = DragThresholdFor(engine::Screen::dpi());
    }
  } else {
    engine::Log::Warning("LumoPermissionNotice: no PermissionEventSystem in the template.");
  }
}

void LumoPermissionNotice::OnDestroy() {
  // The drag threshold belongs to the notice's own event system, which goes with it.
  if (previousDragThreshold >= 0)
    if (auto* events = engine::EventSystem::Current())
      events->dragThreshold = previousDragThreshold;
  previousDragThreshold = -1;
  // Gone without being confirmed (another scene was loaded over it, say by the back key):
  // the game must not stay frozen. It is shown again at the next start.
  if (holdsGameTime) {
    engine::Log::Info("LumoPermissionNotice: closed unconfirmed; game time runs again.");
    engine::Time::SetTimeScale(1);
    holdsGameTime = false;
  }
}

void LumoPermissionNotice::SettingPermission(engine::GameObject& root, int mask) {
  float height = kListPadding;
  for (std::size_t i = 0; i < lstPermissionImage.size(); ++i) {
    if ((mask & (1 << i)) == 0) continue;
    engine::GameObject* row = engine::GameObject::Create(lstPermissionImage[i], &root);
    auto* rect = row->AddComponent<engine::RectTransform>();
    HangFromTop(*rect, kListPadding / 2 + (height - kListPadding));
    auto* image = row->AddComponent<engine::Image>();
    image->raycastTarget = false;
    // A missing picture leaves the row empty (the loader logs it); the row keeps its height.
    image->SetSprite(RowPicture(lstPermissionImage[i]));
    if (image->sprite) image->SetNativeSize();
    row->transform().SetLocalScale({1, 1, 1});
    height += kRowHeight;
  }
  if (auto* rect = RectOf(&root)) rect->sizeDelta.y = height;
  if (auto* rect = RectOf(contents.get())) rect->sizeDelta.y += height;
}

void LumoPermissionNotice::ArrangeContents() {
  if (auto* own = RectOf(contents.get())) HangFromTop(*own, 0);
  float y = 0;
  for (const auto& child : contents->children()) {
    auto* rect = RectOf(child.get());
    if (!rect || !child->activeSelf()) continue;
    HangFromTop(*rect, y);
    y += rect->sizeDelta.y;
  }
  // Long lists shrink to the visible area rather than run under the confirm button.
  const auto* area = RectOf(contents->parent());
  const float visible = area ? area->rect().height : 0;
  const float scale = visible > 0 && y > visible ? visible / y : 1;
  contents->transform().SetLocalScale({scale, scale, 1});
}

void LumoPermissionNotice::OnClickConfirm() {
  engine::Time::SetTimeScale(1);
  holdsGameTime = false;
  engine::Prefs::SetInt(kConfirmedKey, 1);
  engine::Prefs::Save();
  engine::SceneManager::LoadScene(kNextScene);
  Remove();
}

void LumoPermissionNotice::Remove() { engine::World::Require().Destroy(&gameObject()); }

}  // namespace Lumora::Util
