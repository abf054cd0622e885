/*
 * Puts the game's identity and scenes on the headless fixture and moves the kitchen on to a wanted
 * step.
 */
#include "tests/support/game_fixture.hpp"

#include "app/product_identity.hpp"
#include "content/content.hpp"
#include "content/ui_builders.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"

namespace testing_support {

// Set here because SetUp already starts the game with it.
GameTest::GameTest() { product = marulo::Product(); }

void GameTest::PrepareProcess() {
  content::RegisterAll();
  // The base version is not called, so kEmptyScene is registered here.
  engine::SceneManager::Register(kEmptyScene, [] {
    content::MakeCamera({0.53f, 0.81f, 0.98f, 1});
    content::MakeCanvas("Canvas");
  });
}

void GameTest::WalkKitchenTo(StepType target) {
  // At most eight moves: a step that never advances fails the last assertion instead of looping
  // forever.
  for (int guard = 0; PizzaSceneManager::curStep() < target && guard < 8; ++guard) {
    engine::GameObject* check = Find("checkBtn");
    if (check && check->activeInHierarchy()) {
      TapObject("checkBtn");
    } else {
      ASSERT_TRUE(PizzaSceneManager::Instance()) << "the kitchen is not loaded";
      PizzaSceneManager::Instance()->DoNextStep();
      Step();
    }
  }
  ASSERT_EQ(PizzaSceneManager::curStep(), target);
}

}  // namespace testing_support
