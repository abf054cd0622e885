#pragma once
// Scenes by name. Builders (in content/) register under a scene name; loading replaces
// every object that is not persistent at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/routine.hpp"

namespace engine {

// A background scene load. Progress climbs to 0.9 and holds there while
// `allowSceneActivation` is false; the scene switches at the end of the frame in which
// activation is allowed, and then the operation is done with progress 1.
//
//   auto load = SceneManager::LoadSceneAsync("Menu");
//   co_await *load;  // in a routine of a persistent object: goes on once the menu is up
class AsyncOperation {
 public:
  [[nodiscard]] float progress() const { return progress_; }
  [[nodiscard]] bool isDone() const { return done_; }
  [[nodiscard]] bool IsDone() const { return done_; }
  bool allowSceneActivation = true;

  bool await_ready() const noexcept { return done_; }
  void await_suspend(Routine::Handle routine) {
    detail::WaitCondition(routine, this,
                          [](void* self) { return static_cast<AsyncOperation*>(self)->done_; });
  }
  void await_resume() const noexcept {}

 private:
  friend class SceneManager;
  std::string scene_;
  float progress_ = 0;
  bool done_ = false;
  int framesLoading_ = 0;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Process-wide registry of scene builders.
  static void Register(std::string name, Builder builder);
  [[nodiscard]] static bool Exists(std::string_view name);
  [[nodiscard]] static std::vector<std::string> RegisteredNames();

  // The scene manager of the running engine.
  static void LoadScene(std::string_view name);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  [[nodiscard]] static std::string activeSceneName();
  // Count of scene switches since start; lets tests tell a reload from staying put.
  [[nodiscard]] static std::uint64_t loadCount();

  // Engine side.
  SceneManager();
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  [[nodiscard]] static SceneManager& Require();
  void RequestLoad(std::string_view name);
  std::shared_ptr<AsyncOperation> RequestLoadAsync(std::string_view name);
  void LoadNow(const std::string& name);  // builds at once; for start-up and tests
  void ProcessEndOfFrame();
  [[nodiscard]] const std::string& current() const { return current_; }
  [[nodiscard]] std::uint64_t loads() const { return loads_; }
  std::function<void(const std::string&)> onSceneLoaded;

 private:
  std::string current_;
  std::string pending_;
  std::vector<std::shared_ptr<AsyncOperation>> async_;
  std::uint64_t loads_ = 0;
  SceneManager* previous_ = nullptr;
};

}  // namespace engine
