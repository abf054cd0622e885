// The terms agreement popup's template: a card with a title, three rows (check box,
// text, read-more link) and the confirm button, over the light-blue launch background.
#include <array>

#include "content/scenes.hpp"
#include "content/ui_builders.hpp"
#include "engine/platform/platform.hpp"
#include "engine/resources/prefabs.hpp"
#include "game/launch/policy_popup.hpp"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

constexpr Color kInk{0.35f, 0.20f, 0.09f, 1};  // the warm brown of the game's texts
constexpr Color kWhite{1, 1, 1, 1};
constexpr float kRowGap = 112;

void BuildRow(GameObject* checklist, const char* name, int index) {
  GameObject* row = MakeRect(name, checklist, {0.5f, 0.5f},
                             {0, kRowGap - kRowGap * static_cast<float>(index)}, {900, 100});
  // The whole box is the target: big enough for a small finger.
  GameObject* box = MakeRect("check_btn", row, {0.5f, 0.5f}, {-400, 0}, {96, 96});
  AddImage(box, "images/policy/check_box");
  GameObject* tick = MakeRect("checkmark", box, {0.5f, 0.5f}, {0, 0}, {96, 96});
  AddImage(tick, "images/policy/check_mark")->raycastTarget = false;
  box->AddComponent<engine::Toggle>()->graphic = tick;

  GameObject* message = MakeRect("message", row, {0.5f, 0.5f}, {-60, 0}, {560, 96});
  AddText(message, "", 32, kInk)->alignment = engine::Text::Align::Left;

  GameObject* link = MakeRect("link_btn", row, {0.5f, 0.5f}, {345, 0}, {190, 70});
  AddImage(link, "images/policy/btn_link");
  link->AddComponent<engine::Button>();
  GameObject* label = MakeFill("txt", link);
  AddText(label, "", 27, kWhite)->bold = true;
}

void BuildPolicyCanvas(GameObject& popup) {
  popup.AddComponent<engine::RectTransform>();
  auto* canvas = popup.AddComponent<engine::Canvas>();
  canvas->sortingOrder = 50;
  // The card and Maru beside it fit whole on any screen; on an upright one the card alone
  // is fitted, nearly filling the width, and Maru stays out.
  const bool upright = engine::Screen::height() > engine::Screen::width();
  if (upright) canvas->referenceResolution = {1100, 720};
  canvas->Refresh();
  popup.AddComponent<PolicyPopup>();

  GameObject* root = MakeRect("root", &popup, {0.5f, 0.5f}, {0, 0}, {1040, 600});
  AddImage(root, "images/policy/panel");
  if (!upright) {
    GameObject* maru = MakeRect("maru", root, {0.5f, 0.5f}, {-590, -150}, {206, 240});
    AddImage(maru, "images/main/character")->raycastTarget = false;
  }

  GameObject* title = MakeRect("txt_title", root, {0.5f, 0.5f}, {0, 228}, {900, 90});
  AddText(title, "", 46, kInk)->bold = true;

  GameObject* checklist = MakeRect("checklist", root, {0.5f, 0.5f}, {0, 10}, {900, 330});
  const std::array<const char*, 3> rows = {"privacy", "terms", "terms_app"};
  for (std::size_t i = 0; i < rows.size(); ++i) BuildRow(checklist, rows[i], static_cast<int>(i));

  GameObject* ok = MakeRect("ok_btn", root, {0.5f, 0.5f}, {0, -222}, {320, 100});
  AddImage(ok, "images/policy/btn_ok");
  ok->AddComponent<engine::Button>();
  GameObject* okText = MakeFill("txt_ok", ok);
  AddText(okText, "", 40, kWhite)->bold = true;
}

}  // namespace

void RegisterPolicyCanvas() {
  engine::Prefabs::Register(PolicyPopup::kTemplate, BuildPolicyCanvas);
}

}  // namespace content
