/*
 * Publishes the slicing puzzle's values to the engine's inspector and adds one automation command.
 * RegisterSliceInspection hands over callbacks instead of values, so each read looks up the
 * globals or the running Game afresh. Without a Game, the inspected values that need one read as
 * null, while the command refuses with an error.
 */
#include "game/slice/slice_inspection.hpp"

#include "engine/core/inspect.hpp"
#include "engine/platform/platform.hpp"
#include "engine/tooling/automation_extensions.hpp"
#include "game/slice/game.hpp"
#include "game/slice/globals.hpp"

namespace {

using engine::InspectValue;
using Json = engine::AutomationExtension::Json;

// The callback gets a reference and runs only when a Game exists, so none of the callbacks below
// has to test for null.
template <typename Read>
InspectValue WhileInGame(Read read) {
  const Game* game = Game::instance().get();
  return game ? read(*game) : InspectValue(std::monostate{});
}

Json SliceStrokes(const Json&, engine::AutomationContext&) {
  const Game* game = Game::instance().get();
  if (!game) throw engine::AutomationRefusal("no slicing level is running");
  // Automation counts screen pixels from the top-left corner, as a screenshot does.
  const auto height = static_cast<float>(engine::Screen::height());
  Json strokes = Json::array();
  // Only y is flipped: on a screen 1080 high, a point at y 300 is reported as 780.
  for (const auto& stroke : game->DesignedScreenStrokes())
    strokes.push_back(Json::array({Json::array({stroke[0].x, height - stroke[0].y}),
                                   Json::array({stroke[1].x, height - stroke[1].y})}));
  return Json{{"level", Globals::CURRENT_LEVEL()}, {"strokes", strokes}};
}

}  // namespace

void RegisterSliceInspection() {
  using engine::Inspector;
  // The braces widen the value to the exact type given to InspectValue, and a narrowing conversion
  // would not compile.
  Inspector::Register("CURRENT_LEVEL",
                      [] { return InspectValue(std::int64_t{Globals::CURRENT_LEVEL()}); });
  Inspector::Register("LEVEL_ACCURACY",
                      [] { return InspectValue(double{Globals::LEVEL_ACCURACY()}); });
  Inspector::Register("currentPizza", [] {
    return WhileInGame([](const Game& g) { return InspectValue(std::int64_t{g.currentPizza}); });
  });
  Inspector::Register("cuts", [] {
    return WhileInGame([](const Game& g) { return InspectValue(std::int64_t{g.cuts}); });
  });
  Inspector::Register("accuracy", [] {
    return WhileInGame([](const Game& g) { return InspectValue(double{g.accuracy}); });
  });
  engine::AutomationExtensions::Register(
      {"slice_strokes",
       R"({"cmd":"slice_strokes"}: the current pizza's four designed strokes in screen pixels)",
       {},
       SliceStrokes});
}
