/*
 * Finds the object under the pointer and sends it press, drag, release and click calls. A raycast
 * goes through the canvases from the top one down, then through the added raycasters; from the
 * object hit, the search climbs the parents to the nearest one with a handler of the wanted kind.
 * Events runs this once per call, and keeps the targets chosen at the press until the release, so
 * a gesture stays with the objects it began on.
 */
#include "engine/ui/event_system.hpp"

#include <algorithm>

#include "engine/core/run_context.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {
namespace {

// One group with blocksRaycasts off, on the object or anywhere above it, is enough to let touches
// through; a group further down cannot turn them back on.
bool BlocksRaycasts(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (auto* group = p->GetComponent<CanvasGroup>(); group && !group->blocksRaycasts) return false;
  return true;
}

// Later in the tree is drawn later, so the last hit in depth-first order is on top.
void HitTest(GameObject& o, Vec2 screen, GameObject*& top) {
  // An inactive object hides its whole subtree from touches. Otherwise the children are searched
  // even when their parent was missed, so a child reaching outside its parent's rectangle can
  // still be hit.
  if (!o.activeInHierarchy()) return;
  if (auto* g = o.GetComponent<Graphic>(); g && g->raycastTarget && g->isActiveAndEnabled()) {
    if (auto* rt = o.GetComponent<RectTransform>(); rt && rt->ContainsWorldPoint(screen))
      if (BlocksRaycasts(o)) top = &o;
  }
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    GameObject* child = o.GetChild(i);
    if (child->GetComponent<Canvas>()) continue;  // a nested canvas is searched on its own
    HitTest(*child, screen, top);
  }
}

// Lets a picture inside a button pass its touch up to the button. Disabled handlers are skipped,
// and the climb goes on past them.
template <typename Handler>
GameObject* HandlerAbove(GameObject* hit) {
  for (GameObject* o = hit; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// Calls each enabled handler of this kind on the target. A handler may destroy or disable
// components, so the list is copied into weak handles first and each one is checked again just
// before its call.
template <typename Handler, typename Call>
void Send(GameObject* target, Call call) {
  if (!target) return;
  std::vector<Ref<Component>> components;
  for (const auto& c : target->components()) components.emplace_back(c.get());
  for (auto& ref : components) {
    Component* c = ref.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) call(*h);
  }
}

}  // namespace

// The newest event system becomes the run's current one and remembers the one it replaced.
EventSystem::EventSystem(Engine& engine) : engine_(engine), previous_(RunCurrent<EventSystem>()) {
  RunCurrent<EventSystem>() = this;
  engine_.AddSystem(this);
}

EventSystem::~EventSystem() {
  engine_.RemoveSystem(this);
  // Hands back to the previous system only if this one is still current, so a newer one is not
  // displaced.
  if (RunCurrent<EventSystem>() == this) RunCurrent<EventSystem>() = previous_;
}

EventSystem* EventSystem::Current() { return RunCurrent<EventSystem>(); }

namespace {

// The shown canvases in the order they are drawn: by sorting order, and among equal
// orders in scene-tree order (the later one is drawn over the earlier one).
void CollectCanvases(const GameObject& object, std::vector<Canvas*>& out) {
  if (!object.activeInHierarchy()) return;
  for (const auto& component : object.components())
    if (auto* canvas = dynamic_cast<Canvas*>(component.get()))
      if (canvas->isActiveAndEnabled()) out.push_back(canvas);
  for (const auto& child : object.children()) CollectCanvases(*child, out);
}

}  // namespace

GameObject* EventSystem::RaycastUI(Vec2 screen) const {
  std::vector<Canvas*> canvases;
  for (GameObject* root : engine_.world().Roots()) CollectCanvases(*root, canvases);
  // The sort must be stable to keep tree order among equals: A, B, C with orders 0, 5, 0 sort to
  // A, C, B, and after the reversal are searched as B, C, A.
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder < b->sortingOrder;
  });
  // The one drawn last is on top and takes the touch first.
  std::reverse(canvases.begin(), canvases.end());
  for (Canvas* canvas : canvases) {
    if (canvas->renderMode == Canvas::RenderMode::WorldSpace) continue;
    // Brings the rectangles up to the present screen size before they are tested against the
    // point.
    canvas->Refresh();
    GameObject* top = nullptr;
    HitTest(canvas->gameObject(), screen, top);
    if (top) return top;
  }
  return nullptr;
}

GameObject* EventSystem::Raycast(Vec2 screen) const {
  if (GameObject* hit = RaycastUI(screen)) return hit;
  // Raycasters are asked in the order they were added, and the first hit wins, whatever the later
  // ones would find.
  for (const auto& raycaster : raycasters_)
    if (GameObject* hit = raycaster(screen)) return hit;
  return nullptr;
}

bool EventSystem::IsPointerOverGameObject() const {
  return RaycastUI(Input::mousePosition()) != nullptr;
}

void EventSystem::Events() {
  const InputSystem* input = InputSystem::Current();
  if (!input) return;
  const Vec2 pos = input->pointer();
  PointerEventData e;
  e.position = pos;
  e.pressPosition = pressPosition_;
  e.delta = pos - lastPosition_;

  if (input->pointerDown()) {
    GameObject* hit = Raycast(pos);
    pressPosition_ = e.pressPosition = pos;
    // The three targets are looked up separately and may differ: a press on a button inside a
    // draggable list can have the button as click target and the list as drag target.
    pressed_ = HandlerAbove<IPointerDownHandler>(hit);
    clickTarget_ = HandlerAbove<IPointerClickHandler>(hit);
    GameObject* drag = HandlerAbove<IDragHandler>(hit);
    if (!drag) drag = HandlerAbove<IBeginDragHandler>(hit);
    dragTarget_ = drag;
    dragging_ = false;
    eligibleForClick_ = true;
    e.pressed = pressed_.get();
    Send<IPointerDownHandler>(pressed_.get(), [&](auto& h) { h.OnPointerDown(e); });
  } else if (input->pointerHeld() && dragTarget_) {
    const Vec2 moved = pos - pressPosition_;
    if (!dragging_ && moved.Length() >= dragThreshold) {
      // Starting a drag on another object cancels the click, so dragging a list by one of its
      // buttons does not press it; an object that takes both can still be clicked after a drag.
      // With the default threshold, a move of (6, 8) has length 10 and starts the drag.
      dragging_ = true;
      if (dragTarget_.get() != clickTarget_.get()) eligibleForClick_ = false;
      Send<IBeginDragHandler>(dragTarget_.get(), [&](auto& h) { h.OnBeginDrag(e); });
    }
    if (dragging_ && (e.delta.x != 0 || e.delta.y != 0))
      Send<IDragHandler>(dragTarget_.get(), [&](auto& h) { h.OnDrag(e); });
  }

  // Tested apart from the press, so a press and release seen in the same call still give down, up
  // and click.
  if (input->pointerUp()) {
    Send<IPointerUpHandler>(pressed_.get(), [&](auto& h) { h.OnPointerUp(e); });
    if (dragging_) Send<IEndDragHandler>(dragTarget_.get(), [&](auto& h) { h.OnEndDrag(e); });
    // Cast again after the up and end-drag calls, so the click sees whatever those handlers
    // changed on screen.
    GameObject* releasedOn = HandlerAbove<IPointerClickHandler>(Raycast(pos));
    // The null test matters: without it, a press and a release that both found no click handler
    // would count as a match.
    if (eligibleForClick_ && releasedOn && releasedOn == clickTarget_.get())
      Send<IPointerClickHandler>(releasedOn, [&](auto& h) { h.OnPointerClick(e); });
    pressed_.reset();
    clickTarget_.reset();
    dragTarget_.reset();
    dragging_ = false;
    eligibleForClick_ = false;
  }
  // Stored at the end of each pass, pressed or not, so the next delta covers only the movement
  // since this one.
  lastPosition_ = pos;
}

}  // namespace engine
