#pragma once
// "GameScene" driven headlessly as a child plays it: taps on the screen and the buttons,
// obstacles meeting Maru through the real trigger contacts, and what the child would see
// and hear checked against the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "game/runner/game_bg_controller.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/obstacle_obj.hpp"
#include "game/runner/obstacle_spawner.hpp"
#include "game/runner/player_obj.hpp"
#include "game/runner/score_label.hpp"
#include "game/shell/game_data.hpp"
#include "tests/support/game_fixture.hpp"

namespace runner_test {

class RunnerTest : public testing_support::GameTest {
 protected:
  // A point of the screen with nothing of the interface on it (left of the go button, under the
  // home button).
  static constexpr float kSkyX = 250, kSkyY = 300;

  void LoadRunner() {
    LoadScene("GameScene");
    Step();
    ASSERT_NE(Controller(), nullptr);
  }
  GameSceneController* Controller() { return GameSceneController::Instance(); }
  GameBGController* Strip() {
    auto strips = engine::World::Require().FindComponents<GameBGController>();
    return strips.empty() ? nullptr : strips.front();
  }
  PlayerObj* Player() { return Find("mox")->GetComponent<PlayerObj>(); }
  engine::Animator* Mox() { return Find("mox")->GetComponent<engine::Animator>(); }
  ObstacleObj* Obstacle(const std::string& name) { return Find(name)->GetComponent<ObstacleObj>(); }
  ObstacleSpawner* Spawner() { return Find("obstacleSpawner")->GetComponent<ObstacleSpawner>(); }

  // Waits out the intro and the walk-in until the go button shows.
  void WaitForGoButton() {
    for (int i = 0; i < 60 * 8 && !Find("canvasGo")->activeInHierarchy(); ++i) Step();
    ASSERT_TRUE(Find("canvasGo")->activeInHierarchy());
  }
  void StartRun() {
    LoadRunner();
    WaitForGoButton();
    TapObject("goBtn");
    ASSERT_FALSE(Controller()->gameStop);
  }
  // Flying obstacles stay out of the way unless a test wants them.
  void StopFlyers() { Find("obstacleSpawner")->SetActive(false); }

  void TapSky() { TapScreen(kSkyX, kSkyY); }

  // Puts the obstacle (armed and shown) at Maru's place on the ground, so they touch in
  // the next physics step, and runs that frame.
  void Meet(const std::string& obstacle) {
    engine::GameObject* o = Find(obstacle);
    o->SetActive(true);
    if (engine::GameObject* parent = o->parent()) parent->SetActive(true);
    o->GetComponent<ObstacleObj>()->canCollide = true;
    // Slid along the ground to Maru, as the strip would bring it.
    const float x = Find("playerObj")->transform().position().x;
    const engine::Vec3 p = o->transform().position();
    o->transform().SetPosition({x, p.y, p.z});
    Step();
  }
  // Moves the obstacle far away from Maru again, so it cannot touch him later.
  void Remove(const std::string& obstacle) {
    Find(obstacle)->transform().SetPosition({-200, -200, 0});
    Step();
  }
  // A hit that costs a heart: meets a hurdle and waits out the pause.
  void Hit(const std::string& obstacle = "hurdle_02") {
    Meet(obstacle);
    Remove(obstacle);
    StepSeconds(GameSceneController::kHitPauseSeconds + 0.1);
  }
  // Runs the strip on until the score label reads `score`.
  void ScrollTo(std::int64_t score) {
    GameBGController* strip = Strip();
    const engine::Vec3 p = strip->transform().localPosition();
    strip->transform().SetLocalPosition({static_cast<float>(-score) - 0.05f, p.y, p.z});
    Step();
  }
  std::int64_t Shown(const std::string& label) {
    return runner::ShownScore(Find(label)->GetComponent<engine::Text>());
  }
  std::string TextOf(const std::string& name, const std::string& under = "") {
    return Find(name, under)->GetComponent<engine::Text>()->text;
  }
  int TimesStarted(const std::string& clip, std::size_t since) {
    const auto clips = ClipsSince(since);
    return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
  }
  // A seed whose first fair coin is `side`, so a box holds a heart (1) or not (0).
  static std::uint64_t SeedFor(int side) {
    for (std::uint64_t seed = 1;; ++seed) {
      engine::Random::Seed(seed);
      if (engine::Random::Range(0, 2) == side) return seed;
    }
  }
  // Two hits and a third that ends the run, at `score` when one is given; returns as the
  // first game-over canvas shows.
  void ReachFirstGameOver(std::int64_t score = -1) {
    Hit();
    Hit();
    if (score >= 0) ScrollTo(score);
    Meet("hurdle_02");
    ASSERT_TRUE(Find("replayCanvas")->activeInHierarchy());
    if (score >= 0) {
      ASSERT_EQ(Shown("curScore"), score);
    }
    Remove("hurdle_02");
  }
};

}  // namespace runner_test
