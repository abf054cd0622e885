#include "engine/core/scene_manager.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

// The run's scenes: registered at the start of the run by the program (or a test), so a
// scene a test adds is gone in the next run.
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
};

std::map<std::string, SceneManager::Builder, std::less<>>& Builders() {
  return RunState<SceneRegistry>().builders;
}

}  // namespace

void SceneManager::Register(std::string name, Builder builder) {
  Builders()[std::move(name)] = std::move(builder);
}

bool SceneManager::Exists(std::string_view name) { return Builders().contains(name); }

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> names;
  for (const auto& [name, builder] : Builders()) names.push_back(name);
  return names;
}

SceneManager::SceneManager() : previous_(RunCurrent<SceneManager>()) {
  RunCurrent<SceneManager>() = this;
}
SceneManager::~SceneManager() {
  if (RunCurrent<SceneManager>() == this) RunCurrent<SceneManager>() = previous_;
}

SceneManager& SceneManager::Require() {
  SceneManager* current = RunCurrent<SceneManager>();
  if (!current) throw std::logic_error("no running scene manager");
  return *current;
}

void SceneManager::LoadScene(std::string_view name) { Require().RequestLoad(name); }
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  return Require().RequestLoadAsync(name);
}
std::string SceneManager::activeSceneName() {
  const SceneManager* current = RunCurrent<SceneManager>();
  return current ? current->current_ : "";
}
std::uint64_t SceneManager::loadCount() {
  const SceneManager* current = RunCurrent<SceneManager>();
  return current ? current->loads_ : 0;
}

void SceneManager::RequestLoad(std::string_view name) {
  if (!Exists(name)) {
    Log::Error("scene '" + std::string(name) + "' is not registered; staying in " + current_);
    return;
  }
  // The last request in a frame wins: asking for A, then B, loads only B.
  pending_ = std::string(name);
}

std::shared_ptr<AsyncOperation> SceneManager::RequestLoadAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->scene_ = std::string(name);
  if (!Exists(name)) {
    Log::Error("scene '" + std::string(name) + "' is not registered; staying in " + current_);
    op->progress_ = 1;
    op->done_ = true;  // nothing will ever load: do not leave a waiter hanging
    return op;
  }
  async_.push_back(op);
  return op;
}

void SceneManager::LoadNow(const std::string& name) {
  auto it = Builders().find(name);
  if (it == Builders().end()) {
    Log::Error("scene '" + name + "' is not registered");
    return;
  }
  World& world = World::Require();
  world.ClearScene();
  current_ = name;
  ++loads_;
  Builder builder = it->second;  // a copy: the builder may register scenes itself
  {
    // Holds back Awake and OnEnable until the builder has made the whole scene.
    World::BuildScope scope(world);
    builder();
  }
  if (onSceneLoaded) onSceneLoaded(name);
}

void SceneManager::ProcessEndOfFrame() {
  // Background loads: one frame to "load", then they wait for activation.
  std::string activate;
  std::shared_ptr<AsyncOperation> activated;
  for (auto& op : async_) {
    // An operation queued during frame 5 reaches 0.9 at the end of that frame, so it can switch at
    // the end of frame 6 at the earliest.
    if (op->framesLoading_ < 1) {
      ++op->framesLoading_;
      op->progress_ = 0.9f;
      continue;
    }
    if (op->allowSceneActivation && !activated) activated = op;
  }
  if (!pending_.empty()) {
    activate = std::exchange(pending_, {});
    activated.reset();  // an immediate load wins; the background one waits on
  } else if (activated) {
    // Taken off the queue before loading, because the builder may queue further loads.
    std::erase(async_, activated);
    activate = activated->scene_;
  }
  if (activate.empty()) return;
  LoadNow(activate);
  if (activated) {
    activated->progress_ = 1;
    activated->done_ = true;
  }
}

}  // namespace engine
