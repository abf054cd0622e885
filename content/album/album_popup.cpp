// The pizza album over the main menu: a soft veil, the page with the pizza on its plate,
// a big arrow on each side, the close button, and the copy-to-computer button for grown-ups.
// While it is empty the plate holds the big button to the kitchen, and Maru stands where
// the left arrow would be, pointing at it.
#include "content/album/album_popup.hpp"

#include "content/ui_builders.hpp"
#include "engine/resources/resources.hpp"
#include "game/album/pizza_album.hpp"

namespace content {
namespace {

using engine::GameObject;
using engine::Ref;

void Bind(GameObject* button, PizzaAlbum* album, void (PizzaAlbum::*operation)()) {
  AddButton(button, [a = Ref<PizzaAlbum>(album), operation] {
    if (PizzaAlbum* live = a.get()) (live->*operation)();
  });
}

}  // namespace

PizzaAlbum* BuildPizzaAlbum(GameObject* canvas) {
  GameObject* root = MakeFill("PizzaAlbum", canvas);
  // The veil takes every touch, so the menu behind does not react.
  AddImage(MakeFill("veil", root), "", {0.16f, 0.1f, 0.05f, 0.55f});
  auto* album = root->AddComponent<PizzaAlbum>();

  GameObject* frame = MakeRect("pageFrame", root, {0.5f, 0.5f}, {0, -10}, {620, 620});
  AddImage(frame, "images/album/page_frame")->raycastTarget = false;
  GameObject* empty = MakeFill("emptyPage", root);
  GameObject* plate = MakeRect("emptyPlate", empty, {0.5f, 0.5f}, {0, -10}, {400, 400});
  AddImage(plate, "images/album/empty_page")->raycastTarget = false;
  GameObject* maru = MakeRect("emptyMaru", empty, {0.5f, 0.5f}, {-500, -40}, {300, 353});
  AddImage(maru, "images/album/empty_maru")->raycastTarget = false;
  GameObject* cook = MakeRect("cookBtn", empty, {0.5f, 0.5f}, {0, -10}, {300, 300});
  AddImage(cook, "images/album/btn_cook");
  Bind(cook, album, &PizzaAlbum::DoCook);
  GameObject* page = MakeRect("page", frame, {0.5f, 0.5f}, {0, 0}, {500, 500});
  engine::Image* picture = AddImage(page, "");
  picture->raycastTarget = false;

  GameObject* prev = MakeRect("prevBtn", root, {0.5f, 0.5f}, {-470, -10}, {200, 200});
  AddImage(prev, "images/kitchen/topping/btn_arrow_left");
  Bind(prev, album, &PizzaAlbum::DoPrev);
  GameObject* next = MakeRect("nextBtn", root, {0.5f, 0.5f}, {470, -10}, {200, 200});
  AddImage(next, "images/kitchen/topping/btn_arrow_right");
  Bind(next, album, &PizzaAlbum::DoNext);

  GameObject* close = MakeRect("closeBtn", root, {0.5f, 0.5f}, {330, 290}, {120, 120});
  AddImage(close, "images/common/btn_close");
  Bind(close, album, &PizzaAlbum::DoClose);

  GameObject* save = HoldToEdge(MakeRect("saveBtn", root, {1, 0}, {-110, 110}, {150, 150}));
  AddImage(save, "images/album/btn_to_computer");
  Bind(save, album, &PizzaAlbum::DoSaveToComputer);
  GameObject* saved = MakeRect("savedMark", save, {0.5f, 0.5f}, {-60, 60}, {80, 80});
  AddImage(saved, "images/album/saved_mark")->raycastTarget = false;

  album->page = picture;
  album->empty = empty;
  album->prevBtn = prev;
  album->nextBtn = next;
  album->saveBtn = save;
  album->savedMark = saved;
  album->flipClip = engine::Resources::Load<engine::AudioClip>("Sounds/album/page_turn");
  album->btnClip = engine::Resources::Load<engine::AudioClip>("Sounds/common/btn_click");
  root->SetActive(false);
  return album;
}

}  // namespace content
