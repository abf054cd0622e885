#include "game/shell/escape_manager.hpp"

#include <string>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/back_handler.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/platform/term_text.hpp"
#include "game/shell/back_destination.hpp"

using engine::Log;

namespace {

// Looked at on every second frame; a release on a frame between still counts at the next look.
bool BackKeyReleased() { return engine::Input::TakeKeyUp(engine::Key::Escape); }

}  // namespace

EscapeManager* EscapeManager::Existing() { return instance().get(); }

EscapeManager* EscapeManager::Instance() {
  if (EscapeManager* live = instance().get()) return live;
  engine::World& world = engine::World::Require();
  engine::GameObject* object = engine::GameObject::Create(std::string(kTypeName));
  // Claimed before its creation hook runs: inside a scene builder that hook waits for the
  // end of the build, and a placed copy built meanwhile must not win.
  EscapeManager* created = object->AddComponent<EscapeManager>();
  instance() = created;
  world.MarkPersistent(object);
  return created;
}

void EscapeManager::Awake() {
  EscapeManager* live = instance().get();
  if (live && live != this) {
    Log::Info("EscapeManager: a watcher already runs; removing the copy on " + name());
    engine::World::Require().Destroy(&gameObject());
    return;
  }
  instance() = this;
  engine::World::Require().MarkPersistent(&gameObject());
  StartRoutine(CorBackBtnUpdate());
}

engine::Routine EscapeManager::CorBackBtnUpdate() {
  while (true) {
    co_await engine::NextFrame{};
    // The key is tested on every second frame only.
    if (!BackKeyReleased()) {
      co_await engine::NextFrame{};
      continue;
    }
    // An open popup takes the key first: it closes as its close button would.
    if (engine::BackHandler::TakeBackKey()) continue;
    if (engine::SceneManager::activeSceneName() == kMenuSceneName) {
      co_await CorExitWindow();
    } else {
      returningToMenu = true;
      co_await CorLoadingScene(BackDestination(engine::SceneManager::activeSceneName()));
      returningToMenu = false;
      // Presses while the game was already going back belong to that going back.
      (void)BackKeyReleased();
    }
  }
}

engine::Routine EscapeManager::CorExitWindow() {
  const double start = engine::Time::time();
  Lumora::Util::LumoNativePopupController::ShowToast(TermText::Get("exit_program"), false);
  Log::Info("한번 더 누르면 앱 종료 됩니다.");
  inExitWindow = true;
  // Game time: the window stands still while the time scale is 0.
  while (engine::Time::time() - start < kExitWindowSeconds) {
    co_await engine::NextFrame{};
    if (BackKeyReleased()) {
      // A popup that opened meanwhile is closed instead, and the window ends with it.
      if (engine::BackHandler::TakeBackKey()) break;
      Log::Info("앱 종료");
      engine::Application::Quit();
      break;
    }
    co_await engine::NextFrame{};
  }
  inExitWindow = false;
}

engine::Routine EscapeManager::CorLoadingScene(std::string sceneName) {
  float elapsed = 0;
  const auto load = engine::SceneManager::LoadSceneAsync(sceneName);
  load->allowSceneActivation = false;
  while (load->progress() < kLoadedProgress) {
    elapsed += engine::Time::deltaTime();
    co_await engine::NextFrame{};
  }
  // A whole second more, however long the load took, so the menu never flashes in.
  if (elapsed <= kReturnHoldSeconds) co_await engine::Seconds(kReturnHoldSeconds);
  load->allowSceneActivation = true;
  co_await *load;
}

namespace {

// The back-key watcher of this run, or none before it is made.
struct EscapeManagerRunState {
  engine::Ref<EscapeManager> instance;
};

}  // namespace

engine::Ref<EscapeManager>& EscapeManager::instance() {
  return engine::RunState<EscapeManagerRunState>().instance;
}
