#include "tests/support/game_fixture.hpp"

#include <unistd.h>

#include <atomic>

#include "content/content.hpp"
#include "content/ui_builders.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/screen_rect.hpp"
#include "game/game_statics.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"

namespace testing_support {

TempFolder::TempFolder() {
  static std::atomic<int> counter{0};
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
  for (char& c : name)
    if (c == '/') c = '_';
  path_ = std::filesystem::temp_directory_path() /
          ("marulo-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + "-" + name);
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

void GameTest::SetUp() {
  logStart_ = engine::Log::Count();
  options.headless = true;
  options.dataDir = data.path();
  StartGame();
}

void GameTest::TearDown() { StopGame(); }

void GameTest::StartGame() {
  content::RegisterAll();
  engine::SceneManager::Register(kEmptyScene, [] {
    content::MakeCamera({0.53f, 0.81f, 0.98f, 1});
    content::MakeCanvas("Canvas");
  });
  GameStatics::ResetForNewProcess();
  game_ = std::make_unique<engine::HeadlessGame>(options);
}

void GameTest::StopGame() { game_.reset(); }

void GameTest::Restart() {
  StopGame();
  StartGame();
}

void GameTest::LoadScene(const std::string& name) { game_->LoadScene(name); }

engine::GameObject* GameTest::Find(const std::string& nameOrPath, const std::string& under) {
  engine::World& world = game_->world();
  const engine::GameObject* root = nullptr;
  if (!under.empty()) {
    root = world.FindByPath(under, true);
    if (!root) return nullptr;
  }
  return world.FindByPath(nameOrPath, true, root);
}

void GameTest::TapObject(const std::string& nameOrPath, const std::string& under) {
  engine::GameObject* o = Find(nameOrPath, under);
  ASSERT_NE(o, nullptr) << "no object " << nameOrPath;
  ASSERT_TRUE(o->activeInHierarchy()) << nameOrPath << " is not shown";
  auto rect = engine::ScreenRectOf(*o);
  ASSERT_TRUE(rect.has_value()) << nameOrPath << " has no place on screen";
  const engine::Vec2 c = rect->Center();
  game_->Tap(c);
}

void GameTest::WalkKitchenTo(StepType target) {
  for (int guard = 0; PizzaSceneManager::curStep() < target && guard < 8; ++guard) {
    engine::GameObject* check = Find("checkBtn");
    if (check && check->activeInHierarchy()) {
      TapObject("checkBtn");
    } else {
      ASSERT_TRUE(PizzaSceneManager::Instance) << "the kitchen is not loaded";
      PizzaSceneManager::Instance->DoNextStep();
      Step();
    }
  }
  ASSERT_EQ(PizzaSceneManager::curStep(), target);
}

std::size_t GameTest::ClipCount() { return game_->audio().started().size(); }

std::vector<std::string> GameTest::ClipsSince(std::size_t from) {
  std::vector<std::string> out;
  const auto& started = game_->audio().started();
  for (std::size_t i = from; i < started.size(); ++i) out.push_back(started[i].clip);
  return out;
}

std::vector<engine::LogLine> GameTest::ProblemsLogged(engine::LogLevel atLeast) const {
  std::vector<engine::LogLine> out;
  for (auto& line : engine::Log::Since(logStart_))
    if (line.level >= atLeast) out.push_back(line);
  return out;
}

bool GameTest::Logged(const std::string& text) const {
  for (auto& line : engine::Log::Since(logStart_))
    if (line.text == text) return true;
  return false;
}

}  // namespace testing_support
