// Every scene and popup on every simulated device, reached as a child or a grown-up reaches
// it (real scenes, real taps), checked through the automation interface's layout answer: no
// control outside the screen or its safe area, no two controls on top of each other, no text
// cut off. Shapes still being fitted are listed in kOpenCases: they are reported and skipped,
// and a listed case that passes fails, so the list is kept true.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "content/scenes.hpp"
#include "engine/automation/automation_server.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/world.hpp"
#include "engine/prefs/prefs.hpp"
#include "engine/resources/resources.hpp"
#include "engine/video/video_player.hpp"
#include "game/kitchen/pizza_scene_manager.hpp"
#include "game/launch/intro_script.hpp"
#include "game/parents/play_limit.hpp"
#include "game/runner/game_scene_controller.hpp"
#include "game/runner/obstacle_obj.hpp"
#include "game/runner/player_obj.hpp"
#include "game/services/consent/lumo_native_popup_controller.hpp"
#include "game/services/eventpopup/lumo_event_popup_draw.hpp"
#include "game/slice/globals.hpp"
#include "tests/scenario/parents/parents_fixture.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// Crosses every stop with every device profile and runs one parameterized test for each pair. The
// profile takes effect in the LayoutWalk constructor; the stop then drives the game to its place
// through the fixture, Layout() asks the automation server what is on the screen, and Violations()
// turns the answer into lines of text. OpenCases() is looked up last and decides whether those
// lines fail the test or skip it. A stop that fails or skips on its way ends the test before any
// layout is read.
class LayoutWalk;
struct Stop {
  const char* name;
  // Returns nothing, so a stop that can't get to its place says so through a fatal failure or a
  // skip, which the test asks about after the call. As a plain function pointer it takes lambdas
  // without captures only; everything a stop needs comes through the fixture.
  void (*reach)(LayoutWalk&);
};

// Every shipped device profile, and the desktop's 1560 x 720 window ("desktop").
std::vector<std::string> Profiles() {
  std::vector<std::string> names{"desktop"};
  for (std::string& device : testing_support::DeviceProfileNames())
    names.push_back(std::move(device));
  return names;
}

struct Case {
  Stop stop;
  std::string profile;
};
// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Case.
// Without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.stop.name << " on " << c.profile; }

class LayoutWalk : public testing_support::ParentsTest, public ::testing::WithParamInterface<Case> {
 public:
  // The places below are reached through the fixture's own driving.
  using ParentsTest::AnswerKeys;
  using ParentsTest::Corner;
  using ParentsTest::Find;
  using ParentsTest::game;
  using ParentsTest::LoadScene;
  using ParentsTest::Step;
  using ParentsTest::StepSeconds;
  using ParentsTest::TapKeys;
  using ParentsTest::TapObject;

  LayoutWalk() {
    // The options are filled in the constructor, which googletest runs before SetUp(); GetParam()
    // already works here. "desktop" is this test's own word for a run without --device and is
    // never passed on.
    options.extra = {"--mute-event-log"};
    if (GetParam().profile != "desktop")
      options.extra.insert(options.extra.end(), {"--device", GetParam().profile});
  }

  // The answer to {"cmd":"layout"} as a tool reads it.
  Json Layout() {
    std::string request = R"({"cmd":"layout"})"
                          "\n";
    // The stream reads straight from the string's own memory, so `request` has to outlive it. It
    // holds one command line and then ends.
    std::FILE* in = fmemopen(request.data(), request.size(), "r");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    (void)engine::AutomationServer(game()).Run(in, out);
    std::fclose(in);
    // Closing `out` is what makes `buffer` and `size` final, so the text may be copied only after
    // this. The buffer then belongs to the caller and is freed by hand once copied.
    std::fclose(out);
    std::string text(buffer, size);
    std::free(buffer);
    return Json::parse(text, nullptr, false);
  }

  // Steps until `name` is shown, at most `frames`; false when it never shows.
  bool StepUntilShown(const std::string& name, int frames) {
    // Looks before each step, so an object already shown costs no frame. A missing object counts
    // as not shown yet, since it may be created during the wait.
    for (int i = 0; i < frames; ++i) {
      engine::GameObject* o = Find(name);
      if (o && o->activeInHierarchy()) return true;
      Step();
    }
    // The loop ends on a step, so its result still needs a look: with `frames` 1 the order is
    // look, step, look.
    engine::GameObject* o = Find(name);
    return o && o->activeInHierarchy();
  }

  // Runs frames paced about as the real frame rate paces them, so the video's decoding
  // thread keeps up, until `done` holds; false after 20 s.
  template <typename Done>
  bool RunUntil(Done done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is asked before the clock, so one that came true in the last step counts even
    // if the 20 s ran out meanwhile. The limit is real time, not frames, because the decoding
    // thread doesn't follow the game's clock.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // --- the places a child or a grown-up reaches ---
  void Launch(bool agreed) {
    // Written before the launch scene loads, so that the start-up finds it. Launch(false) writes
    // nothing and counts on the key not being set, as the Terms stop needs.
    if (agreed) engine::Prefs::SetInt("policy_agree", 1);
    LoadScene(content::kLaunchScene);
  }
  void Menu() {
    LoadScene("MainScene");
    Step(3);
  }
  // A start after the agreement, up to the parental gate in front of the marketing question
  // (skipped where the question is never asked).
  void ConsentGate() {
    Launch(true);
    ASSERT_TRUE(RunUntil([&] {
      // Qualified because this class has a Gate() of its own that hides the fixture's: the
      // fixture's returns the gate now shown, the one below drives the game to it.
      return ParentsTest::Gate() != nullptr ||
             engine::SceneManager::activeSceneName() == "TitleScene";
    })) << "the start-up never went on";
    // The wait is over, so no gate means TitleScene was reached. The skip leaves this function
    // only; a caller that goes on from here has to ask IsSkipped() first, as the Consent stop
    // does.
    if (!ParentsTest::Gate()) GTEST_SKIP() << "this country is not asked for consent";
  }
  void Settings() {
    // Chosen before the menu loads, so that the popup, and the gate and corner reached through it,
    // come up in the profile's language.
    Lumora::Util::LumoLanguageManager::SetContentsLanguage(LanguageFor());
    Menu();
    TapObject("infoBtn");
    Step(2);
    ASSERT_NE(Popup(), nullptr) << "the information button opened no settings popup";
  }
  void Gate() {
    Settings();
    // An ASSERT returns only from the function it stands in. Without this check a failure in
    // Settings() would be followed by a tap on a button that may not be there.
    if (HasFatalFailure()) return;
    TapObject("parentsBtn");
    Step(2);
    ASSERT_NE(ParentsTest::Gate(), nullptr) << "parentsBtn showed no parental gate";
  }
  // Goes by the start of the profile's name; every other name, "desktop" among them, gets English.
  static LanguageId LanguageFor() {
    const std::string& p = GetParam().profile;
    if (p.starts_with("ko_")) return LanguageId::Korean;
    if (p.starts_with("pt_")) return LanguageId::Portuguese;
    if (p.starts_with("es_")) return LanguageId::Spanish;
    return LanguageId::English;
  }
  void Kitchen(StepType step) {
    LoadScene("PizzaScene");
    Step(2);
    WalkKitchenTo(step);
    StepSeconds(1);
  }
  void RunnerReady() {
    LoadScene("GameScene");
    Step();
    // At most 480 frames, which is eight seconds at 60 frames a second.
    ASSERT_TRUE(StepUntilShown("canvasGo", 60 * 8)) << "the runner's go button never showed";
  }
  // A heart lost as in play: a hurdle slid under Maru's feet, then the pause waited out.
  void LoseHeart(const std::string& obstacle) {
    engine::GameObject* o = Find(obstacle);
    ASSERT_NE(o, nullptr) << obstacle;
    o->SetActive(true);
    // An object is active in the hierarchy only while its parents are too, so switching on the
    // hurdle alone might not be enough.
    if (engine::GameObject* parent = o->parent()) parent->SetActive(true);
    // RunnerGameOver() uses hurdle_03 twice, so the flag is set on every call, whatever an earlier
    // hit left in it.
    o->GetComponent<ObstacleObj>()->canCollide = true;
    const float x = Find("playerObj")->transform().position().x;
    const engine::Vec3 p = o->transform().position();
    // Only x changes, to the player's; the hurdle keeps its own height and depth. The step that
    // follows gives the game one frame to notice the hit.
    o->transform().SetPosition({x, p.y, p.z});
    Step();
    // Moved far away before the pause is waited out, so that the same hurdle can't hit again when
    // play resumes.
    o->transform().SetPosition({-200, -200, 0});
    StepSeconds(GameSceneController::kHitPauseSeconds + 0.1);
  }
  void RunnerGameOver() {
    RunnerReady();
    TapObject("goBtn");
    // Keeps the run's own obstacles from adding hits at moments the test doesn't choose; the
    // hurdles placed below are to take the hearts.
    Find("obstacleSpawner")->SetActive(false);
    for (const char* hurdle : {"hurdle_03", "hurdle_02", "hurdle_03"}) LoseHeart(hurdle);
    ASSERT_TRUE(StepUntilShown("replayCanvas", 60)) << "three hearts lost, no game over";
    StepSeconds(0.6);
  }
  void SliceMenu() {
    LoadScene("Menu");
    Step(2);
  }
};

// Each name becomes part of a test's name and is the key used in OpenCases(), so names must be
// unique, made of letters, digits and underscores, and changed in both places together.
std::vector<Stop> Stops() {
  return {
      {"Intro",
       [](LayoutWalk& t) {
         t.Launch(true);
         ASSERT_TRUE(t.RunUntil([&] {
           auto* intro = t.Find("IntroScript");
           // The object, its script and the script's player may each be missing in the first
           // frames, so each is checked before the next is used.
           auto* script = intro ? intro->GetComponent<Lumora::Util::IntroScript>() : nullptr;
           return script && script->videoPlayer && script->videoPlayer->isPlaying();
         })) << "the intro video never played";
       }},
      {"Terms",
       [](LayoutWalk& t) {
         t.Launch(false);
         ASSERT_TRUE(t.RunUntil([&] {
           engine::GameObject* card = t.Find("PolicyCanvas");
           return card && card->activeInHierarchy();
         })) << "no terms card";
         t.Step(30);
       }},
      {"Title",
       [](LayoutWalk& t) {
         t.LoadScene("TitleScene");
         t.Step(2);
       }},
      {"PermissionNotice",
       [](LayoutWalk& t) {
         t.LoadScene(testing_support::kEmptyScene);
         t.Step();
         Lumora::Util::LumoNativePopupController::ShowPermissionNotice();
         t.Step(2);
         if (!t.Find("PermissionCanvas")) GTEST_SKIP() << "this country gets no permission notice";
       }},
      {"MainMenu", [](LayoutWalk& t) { t.Menu(); }},
      {"Settings", [](LayoutWalk& t) { t.Settings(); }},
      {"ParentalGate", [](LayoutWalk& t) { t.Gate(); }},
      {"ParentsCorner",
       [](LayoutWalk& t) {
         t.Gate();
         if (t.HasFatalFailure()) return;
         t.TapKeys(t.AnswerKeys());
         t.Step(2);
         ASSERT_NE(t.Corner(), nullptr) << "the gate passed but no corner opened";
       }},
      {"BreakScreen",
       [](LayoutWalk& t) {
         // Storing today as the break day before the menu loads is what brings up the break
         // screen, with no need to play until a limit runs out.
         engine::Prefs::SetString(PlayLimit::kBreakDayKey, PlayLimit::Today());
         t.Menu();
         ASSERT_NE(BreakCanvas::Existing(), nullptr) << "no break screen";
       }},
      {"Album",
       [](LayoutWalk& t) {
         t.Menu();
         t.TapObject("albumBtn");
         t.Step(2);
       }},
      {"KitchenMix", [](LayoutWalk& t) { t.Kitchen(StepType::Mix); }},
      {"KitchenDough", [](LayoutWalk& t) { t.Kitchen(StepType::Dough); }},
      {"KitchenSauce", [](LayoutWalk& t) { t.Kitchen(StepType::Source); }},
      {"KitchenTopping", [](LayoutWalk& t) { t.Kitchen(StepType::Topping); }},
      {"KitchenOven", [](LayoutWalk& t) { t.Kitchen(StepType::Oven); }},
      {"KitchenReaction", [](LayoutWalk& t) { t.Kitchen(StepType::Reaction); }},
      {"KitchenEnd", [](LayoutWalk& t) { t.Kitchen(StepType::End); }},
      {"RunnerIntro",
       [](LayoutWalk& t) {
         t.LoadScene("GameScene");
         t.StepSeconds(1);
       }},
      {"RunnerReady", [](LayoutWalk& t) { t.RunnerReady(); }},
      {"RunnerPlay",
       [](LayoutWalk& t) {
         t.RunnerReady();
         t.TapObject("goBtn");
         t.StepSeconds(1);
       }},
      {"RunnerGameOver", [](LayoutWalk& t) { t.RunnerGameOver(); }},
      {"RunnerBoxes",
       [](LayoutWalk& t) {
         t.RunnerGameOver();
         t.TapObject("adsBtn");
         t.Step(2);
       }},
      {"PuzzleMenu", [](LayoutWalk& t) { t.SliceMenu(); }},
      {"PuzzleLevelSelect",
       [](LayoutWalk& t) {
         t.SliceMenu();
         t.TapObject("levelBtn");
         t.Step(2);
       }},
      {"PuzzleGame",
       [](LayoutWalk& t) {
         // The accessor returns a reference, so this sets the global itself. It comes before the
         // load, so the scene starts with the level already chosen.
         Globals::CURRENT_LEVEL() = 1;
         t.LoadScene("Game");
         t.Step(2);
       }},
      {"PuzzleLevelEnd",
       [](LayoutWalk& t) {
         // Level and accuracy stand in for a finished round, so the end screen has a result to
         // show without one being played.
         Globals::CURRENT_LEVEL() = 1;
         Globals::LEVEL_ACCURACY() = 0.9f;
         t.LoadScene("Level End");
         t.Step(2);
       }},
      {"PuzzleGallery",
       [](LayoutWalk& t) {
         t.SliceMenu();
         t.TapObject("galleryBtn");
         t.Step(2);
       }},
      {"EventAlert",
       [](LayoutWalk& t) {
         t.Menu();
         // The message holds a backslash and an n as two characters, not a line break.
         auto draw = std::make_shared<Lumora::Util::EventPopup::LumoEventPopupDraw>(
             Json{{"type", "alert"},
                  {"title", "Autumn pizza week"},
                  {"message", "New toppings are waiting in the kitchen.\\nCome and try them!"},
                  {"ok_btn", "Let's go"},
                  {"close_btn", "Later"}});
         draw->DrawPopup();
         t.Step(2);
       }},
      {"EventImage",
       [](LayoutWalk& t) {
         t.Menu();
         auto draw = std::make_shared<Lumora::Util::EventPopup::LumoEventPopupDraw>(
             Json{{"type", "image"}});
         auto picture = engine::Resources::Load<engine::Sprite>("images/main/bg_main");
         // Called directly with a picture from the game's own resources, so this stop doesn't go
         // through DrawPopup().
         draw->BuildImagePopup(picture, {600, 560, 420, 140}, {1300, 60, 120, 120});
         t.Step(2);
       }},
      {"ConsentGate", [](LayoutWalk& t) { t.ConsentGate(); }},
      {"Consent",
       [](LayoutWalk& t) {
         t.ConsentGate();
         if (t.HasFatalFailure() || t.IsSkipped()) return;
         t.TapKeys(t.AnswerKeys());
         t.Step(2);
         ASSERT_TRUE(Lumora::Util::LumoNativePopupController::CurrentDialog())
             << "the passed gate asked nothing";
       }},
  };
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // Stop is copied into every case. The copies outlive the list returned by Stops(), which is fine
  // because `name` points to a string literal and `reach` to a function.
  for (const Stop& stop : Stops())
    for (const std::string& profile : Profiles()) cases.push_back({stop, profile});
  return cases;
}

// Shapes still being fitted: (place, profile) that break the rules today.
const std::map<std::string, std::set<std::string>>& OpenCases() {
  // Every place fits every shape today; a place that breaks the rules on a shape while it is
  // being reworked is listed here as {"Place", {"profile", ...}}.
  static const std::map<std::string, std::set<std::string>> open = {};
  return open;
}

// A rectangle in the order the layout answer uses: position, then size. [10, 20, 100, 50] spans 10
// to 110 across and 20 to 70 down.
struct Box {
  float x, y, w, h;
  static Box Of(const Json& rect) {
    return {rect[0].get<float>(), rect[1].get<float>(), rect[2].get<float>(), rect[3].get<float>()};
  }
  // Negative sizes count as zero; otherwise -2 by -3 would pass for an area of 6.
  [[nodiscard]] float Area() const { return std::max(0.0f, w) * std::max(0.0f, h); }
  [[nodiscard]] bool Inside(const Box& o) const {
    // Half a unit forgives rounding: on a screen 1560 wide a right edge at 1560.4 is still inside,
    // one at 1560.6 is not.
    constexpr float kSlack = 0.5f;
    return x >= o.x - kSlack && y >= o.y - kSlack && x + w <= o.x + o.w + kSlack &&
           y + h <= o.y + o.h + kSlack;
  }
  [[nodiscard]] float Overlap(const Box& o) const {
    const float across = std::min(x + w, o.x + o.w) - std::max(x, o.x);
    const float down = std::min(y + h, o.y + o.h) - std::max(y, o.y);
    // Both lengths must be positive, since two gaps would multiply to a positive area as well.
    // Boxes [0,0 100x100] and [90,80 100x100] share 10 across and 20 down, so 200; boxes that only
    // touch share 0.
    return across > 0 && down > 0 ? across * down : 0;
  }
  [[nodiscard]] std::string Str() const {
    std::ostringstream s;
    s << "[" << x << "," << y << " " << w << "x" << h << "]";
    return s.str();
  }
};

// Every break of the rules in one layout answer, one line each.
std::vector<std::string> Violations(const Json& layout) {
  std::vector<std::string> found;
  const Box screen{0, 0, layout["screen"][0].get<float>(), layout["screen"][1].get<float>()};
  const Box safe = Box::Of(layout["safeArea"]);
  // Points into `layout`, which stays unchanged for the whole call.
  std::vector<const Json*> controls;
  for (const Json& o : layout["objects"]) {
    const Box box = Box::Of(o["screenRect"]);
    const std::string path = o["path"];
    if (o["interactable"] == true) {
      controls.push_back(&o);
      // One line per control at most: the safe area is asked about only when the control is on the
      // screen.
      if (!box.Inside(screen))
        found.push_back("control off the screen " + screen.Str() + ": " + path + " " + box.Str());
      else if (!box.Inside(safe))
        found.push_back("control outside the safe area " + safe.Str() + ": " + path + " " +
                        box.Str());
    }
    // Applies to plain labels as well as controls. "clipped" is read only where there is a text.
    if (o.contains("text") && o["clipped"] == true)
      found.push_back("text cut off: " + path + " " + box.Str() + " \"" +
                      o["text"].get<std::string>() + "\"");
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const std::string a = (*controls[i])["path"], b = (*controls[j])["path"];
      // Looks one way only, so it relies on a parent being listed before its children. The added
      // slash keeps "Canvas/ok" from being taken for the parent of "Canvas/okay".
      if (b.starts_with(a + "/")) continue;  // a control inside another is part of it
      const Box ba = Box::Of((*controls[i])["screenRect"]);
      const Box bb = Box::Of((*controls[j])["screenRect"]);
      // Measured against the smaller control, so a small button under a large one counts in full.
      // With 100x100 and 400x200, a shared 10x80 is 8 % and passes, while 20x80 is 16 % and is
      // reported. An empty control is left out, which also avoids dividing by zero.
      const float smaller = std::min(ba.Area(), bb.Area());
      if (smaller > 0 && ba.Overlap(bb) > 0.1f * smaller)
        found.push_back("controls overlap by " +
                        std::to_string(static_cast<int>(100 * ba.Overlap(bb) / smaller)) +
                        " %: " + a + " " + ba.Str() + " and " + b + " " + bb.Str());
    }
  }
  return found;
}

TEST_P(LayoutWalk, ControlsStayOnTheScreenApartAndTextsFit) {
  const Case& c = GetParam();
  c.stop.reach(*this);
  // Without this a place reached halfway would be measured as if it were the stop.
  if (HasFatalFailure() || IsSkipped()) return;
  const Json layout = Layout();
  // Has to come before Violations(), which reads the screen, the safe area and the objects without
  // asking whether they are there.
  ASSERT_EQ(layout.value("ok", false), true) << layout.dump();
  const std::vector<std::string> violations = Violations(layout);
  std::string report = std::string(c.stop.name) + " on " + c.profile + " (" +
                       layout["screen"].dump() + ", safe area " + layout["safeArea"].dump() + "):";
  for (const std::string& v : violations) report += "\n  " + v;

  // Looked up as plain strings, so an entry has to spell the place and the profile exactly as
  // Stop::name and Profiles() do.
  const auto open = OpenCases().find(c.stop.name);
  const bool listed = open != OpenCases().end() && open->second.contains(c.profile);
  if (listed) {
    ASSERT_FALSE(violations.empty()) << c.stop.name << " on " << c.profile
                                     << " now fits: take it out of the open cases of " << __FILE__;
    GTEST_SKIP() << "open case, " << report;
  }
  EXPECT_TRUE(violations.empty()) << report;
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, LayoutWalk, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& named) {
                           // Gives names such as "Settings_desktop", which can be used to run one
                           // pair alone. googletest accepts only letters, digits and underscores
                           // here and no duplicates, so a profile's name has to follow that too.
                           return std::string(named.param.stop.name) + "_" + named.param.profile;
                         });

}  // namespace
