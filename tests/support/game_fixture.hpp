#pragma once
// A headless game per test, with a fresh data folder, the real scenes and real input.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/backend/headless/headless_game.hpp"
#include "engine/core/log.hpp"
#include "game/kitchen/step_type.hpp"

namespace testing_support {

// A scene of a camera and an empty canvas ("Canvas"), registered by every GameTest: for tests of the engine and of
// services that must not see the game's own scenes move on.
inline constexpr const char* kEmptyScene = "EmptyTestScene";

// A folder under the system's temporary folder, removed at the end of the test.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

class GameTest : public ::testing::Test {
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

  // Walks the kitchen to `target` with the check button; a step whose own play would be
  // needed before the button shows is moved on as its finish would.
  void WalkKitchenTo(StepType target);

  // The clips started so far, and those started since such a count.
  [[nodiscard]] std::size_t ClipCount();
  [[nodiscard]] std::vector<std::string> ClipsSince(std::size_t from);

  // Log lines at warning level or above since the test began.
  [[nodiscard]] std::vector<engine::LogLine> ProblemsLogged(
      engine::LogLevel atLeast = engine::LogLevel::Warning) const;
  [[nodiscard]] bool Logged(const std::string& text) const;

  engine::LaunchOptions options;  // set before SetUp() runs, e.g. in a constructor
  TempFolder data;

 private:
  std::unique_ptr<engine::HeadlessGame> game_;
  std::size_t logStart_ = 0;
};

}  // namespace testing_support
