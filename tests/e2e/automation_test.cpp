// The game program driven through its automation interface, as tools drive it: a real
// child process, requests on its standard input, answers on its standard output.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/automation_client.hpp"
#include "tests/support/env/test_paths.hpp"
#include "tests/support/game_fixture.hpp"

namespace {

using testing_support::AutomationClient;
using Json = AutomationClient::Json;

// The tests play and question the pizza kitchen from outside: a request goes to the child process,
// its answer is read, and game time moves only through requests that run frames. This list is both
// the order in which the kitchen must go through its steps and the names of the objects under
// go_steps, so a step added or renamed in the scene must change here too. PlayStep does the
// handwork of a step, and the test itself taps the check button to move on. The fixture's data
// folder outlives each program, which lets a second one read what the first one saved.
const std::vector<std::string> kSteps = {"Mix",  "Dough",    "Source", "Topping",
                                         "Oven", "Reaction", "End"};

class AutomationTest : public ::testing::Test {
 protected:
  std::unique_ptr<AutomationClient> StartGame() {
    return std::make_unique<AutomationClient>(
        testing_support::InBuild("marulo"),
        std::vector<std::string>{"--headless", "--automation", "--data-dir", data.path().string(),
                                 "--assets", testing_support::InSource("assets"), "--scene",
                                 "PizzaScene"});
  }

  // Ends the program as a tool does and checks that it said nothing more.
  static void Quit(AutomationClient& game) {
    // The answer to "quit" must come first, then the output must end with no further line, and
    // only then is the exit code read.
    EXPECT_EQ(game.Request({{"cmd", "quit"}}), Json({{"ok", true}}));
    EXPECT_EQ(game.ReadRemainingLines(), std::vector<std::string>{});
    EXPECT_EQ(game.WaitForExit(), 0);
  }

  static std::string CurrentStep(AutomationClient& game) {
    Json state = game.Request({{"cmd", "state"}});
    // The fallback is no step's name, so an answer without a step fails the comparison instead of
    // throwing.
    return state.value("curStep", std::string("(none)"));
  }

  // The step objects shown now, asked one by one by path.
  static std::vector<std::string> ShownSteps(AutomationClient& game) {
    std::vector<std::string> shown;
    for (const auto& step : kSteps) {
      Json object = game.Request({{"cmd", "find"}, {"path", "go_steps/" + step}});
      // A hidden step must still be found: being absent and being inactive are different results,
      // and only the second is normal here.
      EXPECT_EQ(object.value("found", false), true) << step;
      if (object.value("active", false)) shown.push_back(step);
    }
    return shown;
  }

  // The rectangle is left, top or bottom, width, height, so its centre is the corner plus half the
  // size: [100, 40, 60, 20] gives [130, 50].
  static Json Centre(AutomationClient& game, const std::string& name, const std::string& under) {
    Json rect = game.Request({{"cmd", "find"}, {"name", name}, {"under", under}})["screenRect"];
    if (!rect.is_array()) {
      // This marks the test as failed but does not stop it, so a point is still returned for the
      // caller to go on with.
      ADD_FAILURE() << name << " under " << under << " has no place on the screen";
      return Json::array({0, 0});
    }
    return Json::array({rect[0].get<double>() + rect[2].get<double>() / 2,
                        rect[1].get<double>() + rect[3].get<double>() / 2});
  }
  static bool CheckButtonShown(AutomationClient& game) {
    // The button's own active flag is not enough, because a hidden parent hides it too; a button
    // that is not found counts as not shown.
    return game.Request({{"cmd", "find"}, {"name", "checkBtn"}}).value("activeInHierarchy", false);
  }

  // Two ingredients into the bowl, then the whisk in and out of one stirring zone until
  // the gauge is full: two frames for each way, as a quick child's hand goes.
  static void Mix(AutomationClient& game) {
    game.Request({{"cmd", "tap"}, {"name", "waterBtn"}, {"under", "Mix"}});
    game.Request({{"cmd", "tap"}, {"name", "flourBtn"}, {"under", "Mix"}});
    const Json bowl = Centre(game, "bowlObj", "Mix");
    const Json zone = Centre(game, "MixTrigger0", "Mix");
    // The drag starts on the whisk itself, so that the press takes hold of it.
    Json stir = Json::array({Centre(game, "tool", "Mix")});
    for (int pass = 0; pass < 40; ++pass) {
      stir.push_back(zone);
      stir.push_back(bowl);
    }
    // The starting point and 40 passes of two points make 81 points, hence 80 ways between them;
    // at two frames each that is 160 frames, or about 2.67 seconds.
    const double seconds = 2.0 * static_cast<double>(stir.size() - 1) / 60;
    EXPECT_EQ(game.Request({{"cmd", "drag"}, {"points", stir}, {"seconds", seconds}})["ok"], true);
    // A gauge value of 1 is full. Anything less means that the stirring was not counted as it
    // should be.
    EXPECT_EQ(game.Request({{"cmd", "find"}, {"name", "slider"}, {"under", "Mix"}})["value"], 1);
  }

  // The rolling pin held and rolled across the dough until the dough is shaped.
  static void RollOut(AutomationClient& game) {
    // Both places are read before the press, so the strokes run between fixed points even while
    // the pin is being moved.
    const Json rest = Centre(game, "Stick", "Dough");
    const Json dough = Centre(game, "dough", "Dough");
    game.Request({{"cmd", "press"}, {"x", rest[0]}, {"y", rest[1]}});
    // The check button is the sign that the dough is done. The limit of 60 rolls ends the loop if
    // it never shows, and the caller's later checks then fail.
    for (int roll = 0; roll < 60 && !CheckButtonShown(game); ++roll) {
      game.Request({{"cmd", "move"}, {"x", dough[0]}, {"y", dough[1]}});
      game.Request({{"cmd", "move"}, {"x", rest[0]}, {"y", rest[1]}});
      game.Request({{"cmd", "step"}, {"frames", 8}});  // the grown shape settles
    }
    // The pointer is let go even when the limit was reached, or later taps would begin with it
    // still held down.
    game.Request({{"cmd", "release"}, {"x", rest[0]}, {"y", rest[1]}});
  }

  // Plays the current step as far as the child must before the kitchen moves on: until
  // the check button shows or the step ends by itself (the oven bakes on its own).
  static void PlayStep(AutomationClient& game, const std::string& step) {
    if (step == "Mix") Mix(game);
    if (step == "Dough") RollOut(game);
    // After Mix or Dough the button is normally shown already and nothing is waited for. Otherwise
    // the game advances by quarter seconds, at most 80 times, which is 20 seconds of game time.
    for (int wait = 0; wait < 80 && CurrentStep(game) == step && !CheckButtonShown(game); ++wait)
      game.Request({{"cmd", "step"}, {"seconds", 0.25}});
  }

  testing_support::TempFolder data;
};

TEST_F(AutomationTest, APizzaMadeThroughTheProgramWalksEveryStepAndStartsANewOne) {
  auto game = StartGame();
  Json check = game->Request({{"cmd", "find"}, {"name", "checkBtn"}});
  ASSERT_EQ(check["found"], true);
  // Four numbers are needed before the size at indexes 2 and 3 can be read, so a wrong count stops
  // the test here.
  ASSERT_EQ(check["screenRect"].size(), 4u);
  EXPECT_GT(check["screenRect"][2].get<double>(), 0);
  EXPECT_GT(check["screenRect"][3].get<double>(), 0);
  EXPECT_NE(std::find(check["components"].begin(), check["components"].end(), "engine::Button"),
            check["components"].end());

  // Time moves only when asked.
  const Json before = game->Request({{"cmd", "step"}, {"frames", 0}});
  const Json later = game->Request({{"cmd", "step"}, {"seconds", 0.5}});
  // Half a second at 60 frames a second is 30 frames. The step of zero frames before it only reads
  // the clock.
  EXPECT_EQ(later["frame"].get<int>(), before["frame"].get<int>() + 30);
  EXPECT_NEAR(later["time"].get<double>() - before["time"].get<double>(), 0.5, 1e-3);

  EXPECT_EQ(CurrentStep(*game), "Mix");
  EXPECT_EQ(ShownSteps(*game), std::vector<std::string>{"Mix"});
  // Each pass plays step k - 1 and expects step k: the first goes from Mix to Dough, the last from
  // Reaction to End. End itself is played after the loop.
  for (std::size_t k = 1; k < kSteps.size(); ++k) {
    SCOPED_TRACE(kSteps[k - 1]);
    PlayStep(*game, kSteps[k - 1]);
    // A step that ended by itself has already moved the kitchen on, so only a step that is still
    // current gets the tap.
    if (CurrentStep(*game) == kSteps[k - 1]) {
      const int frame = game->Request({{"cmd", "step"}, {"frames", 0}})["frame"];
      Json tap = game->Request({{"cmd", "tap"}, {"name", "checkBtn"}});
      ASSERT_EQ(tap["ok"], true) << tap;
      EXPECT_EQ(tap["scene"], "PizzaScene");
      EXPECT_EQ(tap["frame"].get<int>(), frame + 2);  // press, frame, release, frame
    }
    // A kitchen on the wrong step would make every later pass meaningless, so the test stops here.
    ASSERT_EQ(CurrentStep(*game), kSteps[k]);
    EXPECT_EQ(ShownSteps(*game), std::vector<std::string>{kSteps[k]});
  }

  Json clips = game->Request({{"cmd", "sound_log"}, {"since", 0}});
  EXPECT_GE(clips["clips"].size(), kSteps.size());  // the kitchen sounds at every step
  // "next" is the position after the last clip, so passing it back as "since" asks only for newer
  // clips. No time passes between the two requests, and the list comes back empty.
  EXPECT_EQ(clips["next"], clips["clips"].size());
  EXPECT_EQ(game->Request({{"cmd", "sound_log"}, {"since", clips["next"]}})["clips"],
            Json::array());

  Json tree = game->Request({{"cmd", "tree"}});
  std::vector<std::string> stepChildren;
  // The function has a declared type because it calls itself for the children, which a lambda held
  // in a plain auto variable could not do by name.
  std::function<void(const Json&)> visit = [&](const Json& node) {
    if (node["name"] == "go_steps")
      for (const Json& child : node["children"]) stepChildren.push_back(child["name"]);
    for (const Json& child : node["children"]) visit(child);
  };
  for (const Json& root : tree["roots"]) visit(root);
  // This checks that each step is a direct child of go_steps; neither their order nor further
  // children matter.
  for (const auto& step : kSteps)
    EXPECT_NE(std::find(stepChildren.begin(), stepChildren.end(), step), stepChildren.end());

  // At the end, the check button starts a fresh pizza in a reloaded kitchen.
  PlayStep(*game, "End");
  Json again = game->Request({{"cmd", "tap"}, {"name", "checkBtn"}});
  EXPECT_EQ(again["ok"], true) << again;
  EXPECT_EQ(again["scene"], "PizzaScene");
  EXPECT_EQ(CurrentStep(*game), "Mix");
  EXPECT_EQ(ShownSteps(*game), std::vector<std::string>{"Mix"});
  Quit(*game);
}

TEST_F(AutomationTest, RefusedRequestsAnswerAnErrorAndTheGameGoesOn) {
  auto game = StartGame();
  // The frame number is kept so that the end of the test can show that none of the refused lines
  // ran a frame.
  const int frame = game->Request({{"cmd", "step"}, {"frames", 0}})["frame"];
  // The lines are raw text because some are not valid JSON and could not be built as a Json value.
  // The others are well-formed but have a wrong name, type, range or target. 16666.67 seconds, for
  // example, would be 1000000.2 frames, just over a million.
  const std::vector<std::string> refused = {
      R"({"cmd":"tap","name":"checkBtn")",  // unterminated
      R"(["cmd","scene"])",
      R"({"command":"scene"})",
      R"({"cmd":"fly"})",
      R"({"cmd":"tap","name":"go_steps/Dough"})",  // not shown at the first step
      R"({"cmd":"tap"})",
      R"({"cmd":"tap","name":"noSuchObject"})",
      R"({"cmd":"tap","name":"checkBtn","under":"noSuchObject"})",
      R"({"cmd":"tap","x":100})",
      R"({"cmd":"step","frames":-1})",
      R"({"cmd":"step","frames":2000000})",
      R"({"cmd":"step","frames":1.5})",
      R"({"cmd":"step","frames":1e400})",  // no double holds it
      R"({"cmd":"step","seconds":16666.67})",
      "{\"cmd\":\"step\",\"frames\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
      R"({"cmd":"step","frame":10})",
      R"({"cmd":"drag","points":[]})",
      R"({"cmd":"drag","points":[[1,2],[3]]})",
      R"({"cmd":"key","key":"NoSuchKey"})",
      R"({"cmd":"load","scene":"NoSuchScene"})",
      R"({"cmd":"pref_set","key":"k","type":"int","value":"seven"})",
      R"({"cmd":"pref_set","key":"k","type":"int","value":1.5})",
      R"({"cmd":"pref_set","key":"k","type":"bool","value":true})",
      R"({"cmd":"sound_log","since":-1})",
      R"({"cmd":"screenshot"})",
  };
  for (const auto& line : refused) {
    Json answer = game->SendLine(line);
    EXPECT_EQ(answer["ok"], false) << line;
    // The error must be a string with something in it, so that a tool has a reason to show and not
    // just a false "ok".
    EXPECT_TRUE(answer["error"].is_string() && !answer["error"].get<std::string>().empty())
        << line << " → " << answer;
  }
  // Refused requests moved no time and changed nothing.
  EXPECT_EQ(game->Request({{"cmd", "step"}, {"frames", 0}})["frame"], frame);
  EXPECT_EQ(CurrentStep(*game), "Mix");
  // Three of the refused lines tried to set "k", so finding it here would mean that a bad value
  // was stored before it was refused.
  EXPECT_EQ(game->Request({{"cmd", "prefs"}})["prefs"].contains("k"), false);

  Json log = game->Request({{"cmd", "log"}, {"since", 0}});
  bool refusalLogged = false;
  for (const Json& line : log["lines"])
    if (line["level"] == "warning" &&
        line["text"].get<std::string>().find("unknown command \"fly\"") != std::string::npos)
      refusalLogged = true;
  // The refusal must reach the log as a warning too, where someone reading only the log can see
  // it.
  EXPECT_TRUE(refusalLogged);

  game->CloseInput();  // the end of input ends the program as "quit" does
  EXPECT_EQ(game->ReadRemainingLines(), std::vector<std::string>{});
  EXPECT_EQ(game->WaitForExit(), 0);
}

TEST_F(AutomationTest, APreferenceHoldingANumberNoDoubleCanHoldIsLeftOutAndKeptAtStart) {
  const auto file = data.path() / "prefs.json";
  // A double ends near 1.8e308, so the number can only be written as text. The same string is
  // searched for below, which shows that the entry was kept character for character.
  const std::string entry = R"("tool.volume":{"type":"float","value":1e400})";
  std::ofstream(file, std::ios::binary)
      << R"({"format":1,"values":{"tool.count":{"type":"int","value":3},)" << entry << "}}";
  auto game = StartGame();
  EXPECT_EQ(game->Request({{"cmd", "step"}, {"frames", 2}})["scene"], "PizzaScene");
  const Json prefs = game->Request({{"cmd", "prefs"}})["prefs"];
  EXPECT_EQ(prefs.contains("tool.volume"), false);
  // The good entry beside the bad one must survive: one unreadable number costs only its own
  // preference.
  EXPECT_EQ(prefs["tool.count"]["value"], 3) << prefs.dump();
  std::vector<std::filesystem::path> kept;
  for (const auto& found : std::filesystem::directory_iterator(data.path())) {
    const std::string name = found.path().filename().string();
    // A name of this kind would mean that the whole file had been given up, not just one entry.
    EXPECT_FALSE(name.starts_with("prefs.json.unreadable-")) << name;
    if (name.starts_with("prefs.json.skipped-")) kept.push_back(found.path());
  }
  // The first element is used next, so the test cannot go on without it.
  ASSERT_EQ(kept.size(), 1u);
  std::ifstream in(kept[0], std::ios::binary);
  const std::string keptText(std::istreambuf_iterator<char>(in), {});
  EXPECT_NE(keptText.find(entry), std::string::npos) << keptText;
  Quit(*game);
}

TEST_F(AutomationTest, PreferencesSetThroughTheProtocolAreKeptAfterQuitting) {
  // There is one preference of each type. 0.25 has an exact binary form, so it compares equal even
  // after passing through a float, and the name checks that text outside ASCII survives.
  const Json expected = {{"tool.count", {{"type", "int"}, {"value", -7}}},
                         {"tool.volume", {{"type", "float"}, {"value", 0.25}}},
                         {"tool.name", {{"type", "string"}, {"value", "마루 피자"}}}};
  {
    auto game = StartGame();
    for (const auto& [key, pref] : expected.items())
      EXPECT_EQ(game->Request({{"cmd", "pref_set"},
                               {"key", key},
                               {"type", pref["type"]},
                               {"value", pref["value"]}}),
                Json({{"ok", true}}));
    Json prefs = game->Request({{"cmd", "prefs"}})["prefs"];
    // The values must be readable in the same run, before anything depends on the saved file.
    for (const auto& [key, pref] : expected.items()) EXPECT_EQ(prefs[key], pref) << key;
    Quit(*game);
  }
  // This is a new process on the same folder, so what it answers can only have come from the saved
  // data.
  auto game = StartGame();
  Json prefs = game->Request({{"cmd", "prefs"}})["prefs"];
  for (const auto& [key, pref] : expected.items()) EXPECT_EQ(prefs[key], pref) << key;
  Quit(*game);
}

}  // namespace
