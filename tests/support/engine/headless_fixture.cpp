/*
 * Keeps one headless game alive for a test and gives the test ways to drive it and look at it.
 * SetUp marks the log position, fills in the launch options and starts the game. A start first
 * ends a running game and then hands the host a callback to PrepareProcess, so scenes are
 * registered again for each run. The helpers that find, tap, load or read clips go through game_,
 * which is null after StopGame, so they need a started game; the log checks do not.
 */
#include "tests/support/engine/headless_fixture.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/screen_rect.hpp"
#include "tests/support/engine/platform_plugins.hpp"

namespace testing_support {
namespace {

// A camera showing the reference height of 720 pixels, and one empty canvas.
void BuildEmptyScene() {
  engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject->SetTag("MainCamera");
  cameraObject->transform().SetLocalPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // orthographicSize is half the height in view: 2 * 3.6 units * 100 pixels = 720.
  camera->orthographicSize = 3.6f;  // 720 reference pixels at 100 pixels per unit
  camera->backgroundColor = {0.53f, 0.81f, 0.98f, 1};

  engine::GameObject* canvasObject = engine::GameObject::Create("Canvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>()->Refresh();
}

}  // namespace

void HeadlessFixture::SetUp() {
  // Marked before the start, so problems logged while the game starts count too. Restart leaves
  // the mark alone, and the checks then cover all runs of the test.
  logStart_ = engine::Log::Count();
  options.headless = true;
  options.dataDir = data.path();
  StartGame();
}

void HeadlessFixture::TearDown() { StopGame(); }

void HeadlessFixture::PrepareProcess() {
  engine::SceneManager::Register(kEmptyScene, BuildEmptyScene);
}

void HeadlessFixture::StartGame() {
  StopGame();  // one game at a time: the one before ends before the next one's run opens
  engine::HostOptions host{options, product, deviceModel, PlatformPlugins()};
  // The call is virtual, so a derived fixture's override registers its own scenes here.
  host.prepareRun = [this] { PrepareProcess(); };
  game_ = std::make_unique<engine::HeadlessGame>(std::move(host));
}

void HeadlessFixture::StopGame() { game_.reset(); }

void HeadlessFixture::Restart() {
  StopGame();
  StartGame();
}

void HeadlessFixture::LoadScene(const std::string& name) { game_->LoadScene(name); }

engine::GameObject* HeadlessFixture::Find(const std::string& nameOrPath, const std::string& under) {
  engine::World& world = game_->world();
  const engine::GameObject* root = nullptr;
  if (!under.empty()) {
    root = world.FindByPath(under, true);
    // Going on with a null root would search the whole world and could find an object outside
    // `under`.
    if (!root) return nullptr;
  }
  return world.FindByPath(nameOrPath, true, root);
}

void HeadlessFixture::TapObject(const std::string& nameOrPath, const std::string& under) {
  // A failed ASSERT below leaves only this function: the tap is skipped, but the calling test goes
  // on.
  engine::GameObject* o = Find(nameOrPath, under);
  ASSERT_NE(o, nullptr) << "no object " << nameOrPath;
  ASSERT_TRUE(o->activeInHierarchy()) << nameOrPath << " is not shown";
  auto rect = engine::ScreenRectOf(*o);
  ASSERT_TRUE(rect.has_value()) << nameOrPath << " has no place on screen";
  const engine::Vec2 c = rect->Center();
  game_->Tap(c);
}

std::size_t HeadlessFixture::ClipCount() { return game_->audio().started().size(); }

std::vector<std::string> HeadlessFixture::ClipsSince(std::size_t from) {
  std::vector<std::string> out;
  const auto& started = game_->audio().started();
  // A `from` at or past the end gives an empty list.
  for (std::size_t i = from; i < started.size(); ++i) out.push_back(started[i].clip);
  return out;
}

std::vector<engine::LogLine> HeadlessFixture::ProblemsLogged(engine::LogLevel atLeast) const {
  std::vector<engine::LogLine> out;
  for (auto& line : engine::Log::Since(logStart_))
    if (line.level >= atLeast) out.push_back(line);
  return out;
}

bool HeadlessFixture::Logged(const std::string& text) const {
  for (auto& line : engine::Log::Since(logStart_))
    if (line.text == text) return true;
  return false;
}

}  // namespace testing_support
