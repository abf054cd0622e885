// What tools read of a run: the scores the labels show, the hearts lost, the flags and the
// speed, null once no run is loaded.
#include <map>

#include "engine/core/inspect.hpp"
#include "tests/scenario/runner/runner_fixture.hpp"

namespace runner_test {
namespace {

std::map<std::string, engine::InspectValue> State() {
  std::map<std::string, engine::InspectValue> out;
  for (auto& [name, value] : engine::Inspector::ReadAll()) out[name] = value;
  return out;
}

TEST_F(RunnerTest, StateShowsTheRunAsTheChildSeesIt) {
  GameData::SaveGameMaxScore(3);
  StartRun();
  StopFlyers();
  StepSeconds(1);
  Hit();
  auto state = State();
  EXPECT_EQ(std::get<std::int64_t>(state["curScore"]), Shown("curScore"));
  EXPECT_EQ(std::get<std::int64_t>(state["maxScore"]), Shown("maxScore"));
  EXPECT_GT(std::get<std::int64_t>(state["maxScore"]), 3);
  EXPECT_EQ(std::get<std::int64_t>(state["curObstacleState"]), 1);
  EXPECT_EQ(std::get<bool>(state["gameStop"]), false);
  EXPECT_EQ(std::get<bool>(state["gameEnd"]), false);
  EXPECT_EQ(std::get<bool>(state["replayFlag"]), false);
  EXPECT_NEAR(std::get<double>(state["moveSpeed"]), Strip()->moveSpeed, 1e-4);

  LoadScene("MainScene");
  Step();
  state = State();
  for (const char* key : {"curScore", "maxScore", "curObstacleState", "gameStop", "gameEnd",
                          "replayFlag", "moveSpeed"})
    EXPECT_TRUE(std::holds_alternative<std::monostate>(state[key])) << key;
}

}  // namespace
}  // namespace runner_test
