#include "game/slice/lines.hpp"

#include <cmath>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/ui/event_system.hpp"

void Line::Initialise(engine::Vec2 from, engine::Vec2 to, float lineWidth,
                      engine::Color lineColor) {
  start = from;
  end = to;
  width = lineWidth;
  color = lineColor;
  UpdateLine();
}

// From (0, 0) to (3, 4) the line sits at (1.5, 2), turned about 53 degrees, with an x scale of
// 2.5. A fresh press has equal ends, which gives angle 0 and x scale 0.
void Line::UpdateLine() {
  const engine::Vec2 along = end - start;
  const engine::Vec2 middle = (start + end) * 0.5f;
  transform().SetPosition({middle.x, middle.y, -3});
  transform().SetRotation(
      engine::Quat::AngleAxis(std::atan2(along.y, along.x) * engine::kRad2Deg, {0, 0, 1}));
  transform().SetLocalScale({along.Length() / 2, width, 1});
  if (auto* sprite = gameObject().GetComponent<engine::SpriteRenderer>()) sprite->color = color;
}

void LineFactory::Start() {
  pool_.clear();
  for (std::int32_t i = 0; i < maxLines; ++i) {
    engine::GameObject* object = engine::Prefabs::Instantiate(lineTemplate, &gameObject());
    if (!object) break;  // logged by the prefab loader
    object->transform().SetLocalPosition({0, 0, -2});
    Line* line = object->GetComponent<Line>();
    if (!line) line = object->AddComponent<Line>();
    object->SetActive(false);
    pool_.emplace_back(line);
  }
}

Line* LineFactory::GetLine(engine::Vec2 start, engine::Vec2 end, float width, engine::Color color) {
  // Also keeps the modulo below from dividing by zero.
  if (pool_.empty()) return nullptr;
  Line* line = pool_[currentIndex_].get();
  // Moves on before the line is checked, so a destroyed one costs a single call and not every
  // later one.
  currentIndex_ = (currentIndex_ + 1) % pool_.size();
  if (!line) return nullptr;
  line->Initialise(start, end, width, color);
  line->gameObject().SetActive(true);
  return line;
}

std::vector<Line*> LineFactory::GetActive() const {
  std::vector<Line*> active;
  for (const engine::Ref<Line>& ref : pool_)
    if (Line* line = ref.get(); line && line->gameObject().activeSelf()) active.push_back(line);
  return active;
}

// Without a main camera the answer stays in screen pixels.
engine::Vec2 Lines::PointerWorld() const {
  const engine::Vec2 screen = engine::Input::mousePosition();
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return screen;
  return camera->ScreenToWorldPoint({screen.x, screen.y, drawDepth}).xy();
}

void Lines::Update() {
  LineFactory* factory = lineFactory.get();
  if (!factory) return;
  const engine::EventSystem* events = engine::EventSystem::Current();
  // A press on the interface starts no stroke, so buttons can be used without drawing.
  if (engine::Input::GetMouseButtonDown(0) && !(events && events->IsPointerOverGameObject())) {
    const engine::Vec2 at = PointerWorld();
    current_ = factory->GetLine(at, at, width, color);
  }
  if (engine::Input::GetMouseButtonUp(0)) {
    // Reset before the drawing step below, so the line no longer moves in the frame of the
    // release.
    current_.reset();
    StartRoutine(ClearSoon());
  }
  if (Line* line = current_.get()) {
    line->end = PointerWorld();
    line->UpdateLine();
  }
}

engine::Routine Lines::ClearSoon() {
  co_await engine::Seconds(0.2f);
  if (LineFactory* factory = lineFactory.get())
    for (Line* line : factory->GetActive()) line->gameObject().SetActive(false);
}
