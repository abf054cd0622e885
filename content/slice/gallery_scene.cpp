// "Gallery": every pizza finished with three stars, shown in full on five rows; the
// others wait dimmed behind a lock. The back button in the top-left corner returns to the
// menu, the home button beside it to the main menu.
#include <string>

#include "content/scenes.hpp"
#include "content/slice/slice_builders.hpp"
#include "content/slice/slice_scenes.hpp"
#include "content/ui_builders.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/slice/gallery.hpp"
#include "game/slice/slice_texts.hpp"

namespace content::slice {
namespace {

using engine::GameObject;

void BuildGalleryScene() {
  engine::Camera* camera = MakeSliceCamera();
  MakeTablecloth(*camera);
  MakeSoundManager();
  GameObject* galleryObject = GameObject::Create("Gallery");
  auto* gallery = galleryObject->AddComponent<Gallery>();

  GameObject* canvas = MakeCanvas("Canvas");
  MakeLabel("title", canvas, {0.5f, 1}, {0, -50}, {900, 80}, TermText::Get(slice_texts::kMyPizzas),
            56, kInk);
  HoldToEdge(&MakePictureButton("backBtn", canvas, {0, 1}, {80, -60}, {100, 100},
                                "Graphics/UI/Button Back", Call(gallery, &Gallery::Back))
                  ->gameObject());
  MakeWayHome(canvas, {190, -60});
  // The first row starts below the title and the back button.
  constexpr float kColumn = 250, kRow = 118, kFirstRow = -170;
  for (int n = 1; n <= Globals::MAX_LEVEL; ++n) {
    const int column = (n - 1) % 5, row = (n - 1) / 5;
    const engine::Vec2 at{(static_cast<float>(column) - 2) * kColumn,
                          kFirstRow - static_cast<float>(row) * kRow};
    GameObject* entry = MakeRect("Level" + std::to_string(n), canvas, {0.5f, 1}, at, {220, 110});
    AddImage(MakeFill("plate", entry), "Graphics/UI/Gallery Plate")->raycastTarget = false;
    AddImage(MakeRect("Image", entry, {0.5f, 0.5f}, {0, 0}, {104, 104}), "")->raycastTarget = false;
    AddImage(MakeRect("Lock", entry, {0.5f, 0.5f}, {0, 0}, {62, 62}), "Graphics/UI/Lock")
        ->raycastTarget = false;
    gallery->levelContainer[static_cast<std::size_t>(n - 1)] = entry;
  }
}

}  // namespace

void RegisterGalleryScene() { engine::SceneManager::Register("Gallery", BuildGalleryScene); }

}  // namespace content::slice
