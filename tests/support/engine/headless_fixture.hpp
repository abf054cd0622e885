#pragma once
// A headless game per test on the engine alone: a fresh data folder, real frames and real
// input. The game's own tests build on this with the game's scenes registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/log.hpp"
#include "tests/support/engine/temp_folder.hpp"

namespace testing_support {

// A scene of a camera and an empty canvas ("Canvas"), registered by every fixture: for
// tests of the engine and of services that must not see the game's own scenes move on.
inline constexpr const char* kEmptyScene = "EmptyTestScene";

class HeadlessFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Ends the game (as quitting does) and starts it again on the same data folder.
  void Restart();
  void StartGame();
  void StopGame();

  engine::HeadlessGame& game() { return *game_; }
  void LoadScene(const std::string& name);
  void Step(int frames = 1) { game_->Step(frames); }
  void StepSeconds(double seconds) { game_->StepSeconds(seconds); }

  // Finds an object by name or "a/b" path, inactive ones too; `under` limits the search
  // to the descendants of the first object with that name.
  engine::GameObject* Find(const std::string& nameOrPath, const std::string& under = "");
  // Taps the centre of an object's screen rectangle; fails the test if it is not shown.
  void TapObject(const std::string& nameOrPath, const std::string& under = "");
  void TapScreen(float x, float y) { game_->Tap({x, y}); }

  // The clips started so far, and those started since such a count.
  [[nodiscard]] std::size_t ClipCount();
  [[nodiscard]] std::vector<std::string> ClipsSince(std::size_t from);

  // Log lines at warning level or above since the test began.
  [[nodiscard]] std::vector<engine::LogLine> ProblemsLogged(
      engine::LogLevel atLeast = engine::LogLevel::Warning) const;
  [[nodiscard]] bool Logged(const std::string& text) const;

  // Registers the scenes and sets up the state a run starts from; runs inside the fresh run
  // of every start of the game (restarts included), before the start-up hooks and the first
  // scene. The engine's own registers kEmptyScene.
  virtual void PrepareProcess();

  engine::LaunchOptions options;    // set before SetUp() runs, e.g. in a constructor
  engine::ProductIdentity product;  // the engine's neutral one unless a fixture names its own
  std::string deviceModel = "headless";
  TempFolder data;

 private:
  std::unique_ptr<engine::HeadlessGame> game_;
  std::size_t logStart_ = 0;
};

}  // namespace testing_support
