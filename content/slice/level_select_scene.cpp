// "Level Select": the 25 pizzas on five rows of plates under the title, each with its
// picture, its number and its stars, and a lock while it is closed; the back button in
// the top-left corner returns to the menu, the home button beside it to the main menu. A
// locked pizza wobbles when tapped.
#include <string>

#include "content/scenes.hpp"
#include "content/slice/slice_builders.hpp"
#include "content/slice/slice_scenes.hpp"
#include "content/ui_builders.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/slice/level_select.hpp"
#include "game/slice/slice_texts.hpp"

namespace content::slice {
namespace {

using engine::GameObject;

void BuildLevelSelectScene() {
  engine::Camera* camera = MakeSliceCamera();
  MakeTablecloth(*camera);
  MakeSoundManager();
  GameObject* selectObject = GameObject::Create("LevelSelect");
  auto* select = selectObject->AddComponent<LevelSelect>();

  GameObject* canvas = MakeCanvas("Canvas");
  MakeLabel("title", canvas, {0.5f, 1}, {0, -50}, {900, 80},
            TermText::Get(slice_texts::kChoosePizza), 56, kInk);
  HoldToEdge(&MakePictureButton("backBtn", canvas, {0, 1}, {80, -60}, {100, 100},
                                "Graphics/UI/Button Back", Call(select, &LevelSelect::Back))
                  ->gameObject());
  MakeWayHome(canvas, {190, -60});
  // The first row starts below the title and the back button.
  constexpr float kColumn = 280, kRow = 118, kFirstRow = -170;
  for (int n = 1; n <= Globals::MAX_LEVEL; ++n) {
    const int column = (n - 1) % 5, row = (n - 1) / 5;
    const engine::Vec2 at{(static_cast<float>(column) - 2) * kColumn,
                          kFirstRow - static_cast<float>(row) * kRow};
    GameObject* entry = MakeRect("Level" + std::to_string(n), canvas, {0.5f, 1}, at, {256, 108});
    GameObject* next = MakeRect("Next", entry, {0.5f, 0.5f}, {0, 0}, {256, 108});
    AddImage(next, "Graphics/UI/Level Plate");
    AddButton(next, [] {});  // bound by the level list as it starts
    AddImage(MakeRect("Image", entry, {0, 0.5f}, {60, 0}, {96, 96}), "")->raycastTarget = false;
    MakeLabel("Number", entry, {0.5f, 0.5f}, {50, 24}, {120, 44}, std::to_string(n), 34, kInk);
    AddImage(MakeRect("Stars", entry, {0.5f, 0.5f}, {50, -22}, {132, 48}), "")->raycastTarget =
        false;
    AddImage(MakeRect("Lock", entry, {0, 0.5f}, {60, 0}, {62, 62}), "Graphics/UI/Lock")
        ->raycastTarget = false;
    select->levelContainer[static_cast<std::size_t>(n - 1)] = entry;
  }
}

}  // namespace

void RegisterLevelSelectScene() {
  engine::SceneManager::Register("Level Select", BuildLevelSelectScene);
}

}  // namespace content::slice
