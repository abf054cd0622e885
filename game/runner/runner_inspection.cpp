/*
 * Publishes live run values by name through the engine's inspector. Each entry is a small reader
 * wrapped by Register, which supplies the current controller or answers null without one.
 */
#include "game/runner/runner_inspection.hpp"

#include "engine/core/inspect.hpp"
#include "engine/core/world.hpp"
#include "game/runner/game_bg_controller.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/score_label.hpp"

namespace {

using engine::InspectValue;

template <typename Read>
void Register(const char* name, Read read) {
  engine::Inspector::Register(name, [read] {
    // Looked up at each read, not at registration, so one registration serves successive runs and
    // never keeps a pointer to a controller that is gone.
    const GameSceneController* controller = GameSceneController::Instance();
    return controller ? read(*controller) : InspectValue(std::monostate{});
  });
}

}  // namespace

void RegisterRunnerInspection() {
  Register("curScore", [](const GameSceneController& c) {
    // Reading a score goes through the label text, so a missing or unreadable label logs a warning
    // at each read.
    return InspectValue(runner::ShownScore(c.curScore));
  });
  Register("maxScore", [](const GameSceneController& c) {
    return InspectValue(runner::ShownScore(c.maxScore));
  });
  Register("curObstacleState", [](const GameSceneController& c) {
    return InspectValue(std::int64_t{c.curObstacleState});
  });
  Register("gameStop", [](const GameSceneController& c) { return InspectValue(c.gameStop); });
  Register("gameEnd", [](const GameSceneController& c) { return InspectValue(c.gameEnd); });
  Register("replayFlag", [](const GameSceneController& c) { return InspectValue(c.replayFlag); });
  Register("moveSpeed", [](const GameSceneController&) {
    // The speed belongs to the background strips, not the controller; the first strip found
    // answers for them, and none gives null.
    const auto strips = engine::World::Require().FindComponents<GameBGController>();
    return strips.empty() ? InspectValue(std::monostate{})
                          : InspectValue(static_cast<double>(strips.front()->moveSpeed));
  });
}
