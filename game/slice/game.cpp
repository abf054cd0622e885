/*
 * Runs one level as a chain of pizzas. LoadPizza puts a template's parts under the container, and
 * SetCuts counts down until the last cut, which drops and scores what lies there through
 * RemoveParts and starts NextPizza. That routine loads another pizza or, after the last one,
 * stores the total and opens the end scene. The delays in the routines keep these steps in order,
 * and accuracy adds up across the whole level.
 */
#include "game/slice/game.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/scene3d/mesh_renderer.hpp"
#include "engine/scene3d/rigidbody.hpp"
#include "game/slice/globals.hpp"
#include "game/slice/mouse_slice.hpp"
#include "game/slice/piece_score.hpp"
#include "game/slice/sound.hpp"

using engine::GameObject;

void Game::Start() {
  instance() = this;
  currentPizza = 1;
  cuts = kCutsPerPizza;
  accuracy = 0;
  if (engine::Slider* bar = progress.get()) bar->SetValue(0);
  LoadPizza();
}

void Game::OnDestroy() {
  // Clears the registration only while it still points here, so a Game that has started since
  // keeps its own.
  if (instance().get() == this) instance().reset();
}

void Game::LoadPizza() {
  // Cuts are refilled for each pizza; accuracy is left alone, since it is reset only in Start.
  cuts = kCutsPerPizza;
  ShowCounters();
  GameObject* holder = container.get();
  if (!holder) {
    engine::Log::Error("Game: no container for the pizza is set");
    return;
  }
  const std::string path = "Prefabs/Pizza/" + std::to_string(Globals::CURRENT_LEVEL());
  GameObject* pizza = engine::Prefabs::Instantiate(path);
  if (!pizza) {
    // A level without its pizza has nothing to cut and no end: the child would be left on an
    // empty table, so the game goes back to the list of levels.
    engine::Log::Error("Game: no pizza template at " + path + "; back to the level list");
    engine::SceneManager::LoadScene("Level Select");
    return;
  }
  pizza->transform().SetPosition(holder->transform().position());
  pizza->transform().SetRotation(engine::Quat::Identity());
  pizza->SetParent(holder, true);
  pizza->transform().Rotate({90, 0, 0});
  // Every pizza of the template becomes a part of the container of its own, in place,
  // so that each is cut, scored and cleared like the pieces cut from it.
  std::vector<GameObject*> sliceables;
  // The parts are gathered before any is moved: moving one first would take sliceables nested
  // under it out of pizza, and the descendant test would miss them.
  engine::World::Require().ForEachObject([&](GameObject& object) {
    if (object.IsDescendantOf(pizza) && &object != pizza &&
        object.CompareTag(MouseSlice::kSliceableTag))
      sliceables.push_back(&object);
  });
  for (GameObject* part : sliceables) part->SetParent(holder, true);
  // A tagged root is itself a part and stays; an untagged one goes only after its sliceables have
  // moved out.
  if (!pizza->CompareTag(MouseSlice::kSliceableTag)) engine::World::Require().Destroy(pizza);
}

void Game::ShowCounters() {
  if (engine::Text* text = pizzaCounter.get()) text->text = std::to_string(currentPizza) + "/5";
  if (engine::Text* text = cutsCounter.get()) text->text = std::to_string(cuts);
}

void Game::SetCuts() {
  if (Sound* sound = Sound::Find()) sound->PlaySlice();
  cuts -= 1;
  if (engine::Text* text = cutsCounter.get()) text->text = std::to_string(cuts);
  // Testing for exactly 0 means a further call before the next pizza loads cannot start a second
  // NextPizza.
  if (cuts == 0) {
    RemoveParts();
    StartRoutine(NextPizza());
  }
}

void Game::RemoveParts() {
  GameObject* holder = container.get();
  if (!holder) return;
  std::vector<engine::Ref<GameObject>> parts;
  for (const auto& child : holder->children()) parts.emplace_back(child.get());
  for (const engine::Ref<GameObject>& part : parts) {
    // The delay is at most 0.5 s, so a part is scored before DestroyLater removes it at 1 s and
    // before NextPizza reads accuracy at 1.5 s.
    const float delay = static_cast<float>(engine::Random::Range(0, 5)) * 0.1f;
    StartRoutine(FallAndScore(part, delay));
    StartRoutine(DestroyLater(part));
  }
}

engine::Routine Game::FallAndScore(engine::Ref<GameObject> part, float delay) {
  co_await engine::Seconds(delay);
  GameObject* live = part.get();
  // The part may have gone during the wait; it then adds nothing to the score.
  if (!live || live->isDestroyRequested()) co_return;
  if (auto* body = live->GetComponent<engine::Rigidbody>()) body->useGravity = true;
  Score(*live);
}

void Game::Score(GameObject& part) {
  const auto* filter = part.GetComponent<engine::MeshFilter>();
  if (!filter) return;  // a holder with nothing to eat
  // Measured on the mesh alone, so the object's scale does not enter into it.
  const float area = engine::SurfaceArea(filter->mesh);
  accuracy += PieceScore(area, threshold);
  if (engine::Slider* bar = progress.get()) bar->SetValue(accuracy);
}

engine::Routine Game::DestroyLater(engine::Ref<GameObject> part) {
  co_await engine::Seconds(1);
  if (GameObject* live = part.get()) engine::World::Require().Destroy(live);
}

engine::Routine Game::NextPizza() {
  co_await engine::Seconds(1.5f);
  // Compared before the increment, because currentPizza counts from 1 and equals kPizzas while the
  // last pizza is in play.
  const bool wasLast = currentPizza == kPizzas;
  currentPizza += 1;
  if (wasLast) {
    Globals::LEVEL_ACCURACY() = accuracy;
    engine::SceneManager::LoadScene("Level End");
    co_return;
  }
  LoadPizza();
}

// Strokes are offsets from the container's position; its rotation and scale are not applied.
// Without a camera or container the default strokes come back.
std::array<std::array<engine::Vec2, 2>, 4> Game::DesignedScreenStrokes() const {
  std::array<std::array<engine::Vec2, 2>, 4> strokes{};
  const engine::Camera* camera = engine::Camera::main();
  const GameObject* holder = container.get();
  if (!camera || !holder) return strokes;
  const PizzaLevel& level = PizzaLevels::Level(Globals::CURRENT_LEVEL());
  const engine::Vec3 origin = holder->transform().position();
  for (std::size_t i = 0; i < strokes.size(); ++i) {
    const PizzaStroke& stroke = level.strokes[i];
    strokes[i] = {camera->WorldToScreenPoint(origin + engine::Vec3(stroke.from)).xy(),
                  camera->WorldToScreenPoint(origin + engine::Vec3(stroke.to)).xy()};
  }
  return strokes;
}

namespace {

// The level being played in this run, or none.
struct GameRunState {
  engine::Ref<Game> instance;
};

}  // namespace

engine::Ref<Game>& Game::instance() { return engine::RunState<GameRunState>().instance; }
