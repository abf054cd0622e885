// The automation server in process, on a small scene of its own: what "find"
// reports of each kind of element, input through the real event path, and the
// protocol's edges.
#include "engine/automation/automation_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/application.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "tests/support/engine/engine_fixture.hpp"
#include "tests/support/env/test_paths.hpp"

namespace {

using engine::GameObject;
using engine::Vec2;
using Json = nlohmann::json;

// Runs an AutomationServer inside the test process on a small scene and checks the JSON lines it
// writes. Serve joins the requests into one input stream, lets the server run to its end and
// splits the output into answers; Ask and Find wrap it for a single request. Each call makes a new
// server on the same game, so pressed fingers, held keys and scene changes last from one call to
// the next in the game itself. The fixture resets KeyProbe's counters and loads the scene before
// each test.
constexpr const char* kScene = "AutomationServerTestScene";

// Counts key presses as a game component sees them, and quits on Escape as the
// title screen's back key does.
class KeyProbe : public engine::Component {
 public:
  // Static, so tests read them without looking up the component. They also outlive each test,
  // which is why SetUp clears them.
  static inline int downs = 0, ups = 0, heldFrames = 0, letterS = 0;
  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::S)) ++letterS;
    if (engine::Input::GetKeyDown(engine::Key::Space)) ++downs;
    if (engine::Input::GetKeyUp(engine::Key::Space)) ++ups;
    // Counts every frame on which the key is down, the frame of the press included.
    if (engine::Input::GetKey(engine::Key::Space)) ++heldFrames;
    if (engine::Input::GetKeyDown(engine::Key::Escape)) engine::Application::Quit();
  }
};

GameObject* Element(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* o = GameObject::Create(name, parent);
  // Anchored to the middle of the parent: position {0, 0} centres the element in it.
  o->AddComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, position, size);
  return o;
}

void BuildScene() {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<KeyProbe>();

  GameObject* panel = Element("panel", canvas, {0, 0}, {800, 500});
  auto* picture = panel->AddComponent<engine::Image>();
  picture->color = {0.2f, 0.4f, 0.6f, 1};
  // The panel lies behind the controls and must not take touches itself.
  picture->raycastTarget = false;
  Element("label", panel, {0, 180}, {400, 80})->AddComponent<engine::Text>()->text = "안녕 피자";
  GameObject* volume = Element("volume", panel, {0, -150}, {400, 60});
  volume->AddComponent<engine::Image>();
  volume->AddComponent<engine::Slider>();
  GameObject* sound = Element("sound", panel, {250, 0}, {120, 120});
  sound->AddComponent<engine::Image>();
  sound->AddComponent<engine::Toggle>();
  GameObject* locked = Element("locked", panel, {-250, 0}, {120, 120});
  locked->AddComponent<engine::Image>();
  locked->AddComponent<engine::Button>()->SetInteractable(false);

  // Holds a second "label", so a search by bare name can be told apart from one limited by "under"
  // or by a path.
  GameObject* sidebar = Element("sidebar", canvas, {-650, 0}, {200, 700});
  Element("label", sidebar, {0, 0}, {180, 60})->AddComponent<engine::Text>()->text = "side";
  // Inactive on purpose: "find" and "tree" still report it, "layout" leaves it out.
  Element("hidden", sidebar, {0, -200}, {100, 100})->SetActive(false);

  // A root outside the canvas with its own position, turn and scale, for the fields that "find"
  // reports of a plain transform.
  GameObject* star = GameObject::Create("star");
  star->transform().SetLocalPosition({1, 2, 0});
  star->transform().SetLocalEulerAngles({0, 0, 30});
  star->transform().SetLocalScale({2, 2, 1});
  star->AddComponent<engine::SpriteRenderer>()->color = {1, 0.5f, 0, 1};
}

class AutomationServerTest : public testing_support::GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    // Cleared before the scene loads, so no count from an earlier test is left when its components
    // start to update.
    KeyProbe::downs = KeyProbe::ups = KeyProbe::heldFrames = KeyProbe::letterS = 0;
    engine::SceneManager::Register(kScene, BuildScene);
    LoadScene(kScene);
    Step();
  }

  // Serves `requests` (a line each) to the end of input; the answers, parsed.
  std::vector<Json> Serve(const std::vector<std::string>& requests) {
    std::string input;
    for (const auto& r : requests) input += r + "\n";
    // The stream reads straight from `input`, which must therefore live until the stream is
    // closed. The size given, not a NUL, marks its end, so a request may contain one.
    std::FILE* in = fmemopen(input.data(), input.size(), "r");
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&buffer, &size);
    // Run returns when the input ends or the game quits; its result is kept for the tests that
    // check it.
    exitCode = engine::AutomationServer(game()).Run(in, out);
    std::fclose(in);
    // `buffer` and `size` are only certain to be up to date once the stream is flushed or closed,
    // so this comes before they are read.
    std::fclose(out);
    std::vector<Json> answers;
    std::string text(buffer, size);
    // The memory stream allocated the buffer, and freeing it falls to the caller; the text has
    // been copied by now.
    std::free(buffer);
    // Takes only lines that end in a newline: "a\nb\n" gives "a" and "b", while an unfinished last
    // line would be dropped and show up as a missing answer.
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
      // Parsing does not throw; a line that is not JSON becomes a discarded value and fails the
      // check below.
      answers.push_back(Json::parse(text.substr(start, end - start), nullptr, false));
      EXPECT_TRUE(answers.back().is_object()) << text.substr(start, end - start);
    }
    return answers;
  }
  Json Ask(const Json& request) {
    auto answers = Serve({request.dump()});
    // Null unless exactly one answer came back, so a missing or doubled answer fails the caller's
    // comparison.
    return answers.size() == 1 ? answers[0] : Json();
  }
  Json Find(const std::string& name, const std::string& under = "") {
    Json request = {{"cmd", "find"}, {"name", name}};
    if (!under.empty()) request["under"] = under;
    return Ask(request);
  }
  Vec2 CentreOf(const std::string& name) {
    // The rectangle is x, y, width, height. For the panel, [380, 110, 800, 500] gives 380 + 400 =
    // 780 and 110 + 250 = 360, the middle of the 1560x720 screen.
    Json rect = Find(name)["screenRect"];
    return {rect[0].get<float>() + rect[2].get<float>() / 2,
            rect[1].get<float>() + rect[3].get<float>() / 2};
  }

  // Starts at a value other than 0, so a run that never happened cannot look like success.
  int exitCode = -1;
};

TEST_F(AutomationServerTest, FindReportsWhatEachKindOfElementHas) {
  Json panel = Find("panel");
  EXPECT_EQ(panel["found"], true);
  EXPECT_EQ(panel["path"], "Canvas/panel");
  // Centred on a 1560x720 screen: (1560 - 800) / 2 = 380 and (720 - 500) / 2 = 110.
  EXPECT_EQ(panel["screenRect"], Json::parse("[380, 110, 800, 500]"));
  EXPECT_EQ(panel["sprite"], nullptr);  // no picture
  EXPECT_EQ(panel["color"], Json::parse("[0.2, 0.4, 0.6, 1]"));
  EXPECT_EQ(panel["components"], Json::parse(R"(["engine::RectTransform", "engine::Image"])"));
  // A field of a component the object lacks is left out, unlike "sprite" above, which is present
  // but null.
  EXPECT_FALSE(panel.contains("text"));
  EXPECT_FALSE(panel.contains("interactable"));

  // Two objects have this name; without "under" the one in the panel is found.
  EXPECT_EQ(Find("label")["text"], "안녕 피자");
  EXPECT_EQ(Find("label", "sidebar")["text"], "side");
  EXPECT_EQ(Find("sidebar/label")["text"], "side");
  EXPECT_EQ(Find("volume")["value"], 0);
  EXPECT_EQ(Find("sound")["isOn"], false);
  EXPECT_EQ(Find("locked")["interactable"], false);
  Json hidden = Find("hidden");
  EXPECT_EQ(hidden["active"], false);
  EXPECT_EQ(hidden["activeInHierarchy"], false);
  // An object that is not there is a normal answer with "ok" true, and so is an unknown parent.
  EXPECT_EQ(Find("hidden", "panel"), Json({{"ok", true}, {"found", false}}));
  EXPECT_EQ(Find("label", "nowhere"), Json({{"ok", true}, {"found", false}}));

  Json star = Find("star");
  EXPECT_EQ(star["position"], Json::parse("[1, 2, 0]"));
  EXPECT_EQ(star["localScale"], Json::parse("[2, 2, 1]"));
  EXPECT_NEAR(star["rotationZ"].get<double>(), 30, 1e-3);
  EXPECT_EQ(star["sprite"], nullptr);
  EXPECT_EQ(star["color"], Json::parse("[1, 0.5, 0, 1]"));

  // The scene's roots come first, in the order they were made.
  Json roots = Ask({{"cmd", "tree"}})["roots"];
  // "At least", because the engine may have roots of its own after the scene's.
  ASSERT_GE(roots.size(), 2u);
  EXPECT_EQ(roots[0]["name"], "Canvas");
  EXPECT_EQ(roots[1], Json({{"name", "star"}, {"active", true}, {"children", Json::array()}}));
  // Canvas, then its second child the sidebar, then that one's second child.
  EXPECT_EQ(roots[0]["children"][1]["children"][1],
            Json({{"name", "hidden"}, {"active", false}, {"children", Json::array()}}));
}

// The layout answer's entry for the first shown object of that name.
Json LayoutEntry(const Json& layout, const std::string& name) {
  for (const Json& entry : layout["objects"])
    if (entry["name"] == name) return entry;
  // Null for a name that is not listed; the test compares with it to prove an object absent.
  return Json();
}

GameObject* Label(const std::string& name, GameObject* parent, Vec2 position, Vec2 size,
                  const std::string& words) {
  GameObject* o = Element(name, parent, position, size);
  o->AddComponent<engine::Text>()->text = words;  // 40 px: 22.4 a letter in the estimate
  return o;
}

TEST_F(AutomationServerTest, LayoutTellsWhatIsCutOffAndWhatTakesTouches) {
  GameObject* canvas = game().world().Roots().front();
  ASSERT_EQ(canvas->name(), "Canvas");
  // Three lines in a box 200 wide: one font size, then 1.2 more for each further line.
  Label("short box", canvas, {300, 250}, {200, 130}, "Pizza party tonight");
  // Three lines at 40 px need 40 + 48 + 48 = 136 px: 6 more than the short box has, 4 less than
  // this one.
  Label("tall box", canvas, {-300, 250}, {200, 140}, "Pizza party tonight");
  // Two lines need 40 + 48 = 88 px, which 90 just holds.
  Label("two lines", canvas, {300, -250}, {300, 90}, "Dough\nSauce");
  // One word of 20 letters is about 448 px wide and has no space to break at, so it sticks out of
  // 300 px however tall the box is.
  Label("long word", canvas, {-300, -250}, {300, 200}, "Supercalifragilistic");
  // Far too small for a line of text, but with only spaces there is nothing to cut off.
  Label("blank", canvas, {0, 300}, {10, 10}, "   ");
  // Held to their boxes: three lines fit the short box at 38 px, not yet at 39 px.
  Label("held", canvas, {600, 250}, {200, 130}, "Pizza party tonight")
      ->GetComponent<engine::Text>()
      ->minFontSize = 38;
  // Three lines take 3.4 font sizes: 38 px gives 129.2, which fits in 130, and 39 px gives 132.6,
  // which does not.
  Label("held too large", canvas, {600, -250}, {200, 130}, "Pizza party tonight")
      ->GetComponent<engine::Text>()
      ->minFontSize = 39;
  GameObject* edge = Element("edge", canvas, {800, 0}, {120, 120});  // 60 px past the right
  edge->AddComponent<engine::Image>();
  edge->AddComponent<engine::Button>();
  engine::Screen::SetSafeArea({96, 0, 1400, 710});  // from the bottom-left corner

  const Json layout = Ask({{"cmd", "layout"}});
  ASSERT_EQ(layout["ok"], true) << layout;
  EXPECT_EQ(layout["screen"], Json::parse("[1560, 720]"));
  // The height is turned round: 720 - (0 + 710) = 10 from the top.
  EXPECT_EQ(layout["safeArea"], Json::parse("[96, 10, 1400, 710]")) << "top-left origin";
  EXPECT_EQ(LayoutEntry(layout, "panel"), Json::parse(R"({"name": "panel",
      "path": "Canvas/panel", "screenRect": [380, 110, 800, 500], "interactable": false,
      "clipped": false})"));
  EXPECT_EQ(LayoutEntry(layout, "hidden"), Json()) << "inactive objects are left out";
  // The two answers are independent: "edge" can be tapped though part of it is off the screen, and
  // "locked" is fully visible but takes no tap.
  const struct {
    const char* name;
    bool interactable, clipped;
  } cases[] = {
      {"sound", true, false},      {"volume", true, false},    {"locked", false, false},
      {"edge", true, true},        {"short box", false, true}, {"tall box", false, false},
      {"two lines", false, false}, {"long word", false, true}, {"blank", false, false},
      {"label", false, false},     {"held", false, false},     {"held too large", false, true}};
  for (const auto& c : cases) {
    const Json entry = LayoutEntry(layout, c.name);
    EXPECT_EQ(entry["interactable"], c.interactable) << c.name << ": " << entry;
    EXPECT_EQ(entry["clipped"], c.clipped) << c.name << ": " << entry;
  }
  EXPECT_EQ(LayoutEntry(layout, "two lines")["text"], "Dough\nSauce");

  // A veil on a canvas drawn above takes every touch: nothing under it is interactable.
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<engine::RectTransform>();
  // Puts this canvas above the scene's own, so its elements are the first to meet a touch.
  top->AddComponent<engine::Canvas>()->sortingOrder = 10;
  GameObject* veil = Element("veil", top, {0, 0}, {1560, 720});
  veil->AddComponent<engine::Image>()->color = {0, 0, 0, 0.5f};
  // A child of the veil and drawn over it, so the veil does not cover it.
  GameObject* close = Element("close", veil, {0, 0}, {100, 100});
  close->AddComponent<engine::Image>();
  close->AddComponent<engine::Button>();
  const Json veiled = Ask({{"cmd", "layout"}});
  EXPECT_EQ(LayoutEntry(veiled, "sound")["interactable"], false);
  // The veil is as wide as the screen, so the part of this button past x = 1560 is not under it.
  EXPECT_EQ(LayoutEntry(veiled, "edge")["interactable"], true) << "the veil ends at the edge";
  EXPECT_EQ(LayoutEntry(veiled, "close")["interactable"], true);
}

TEST_F(AutomationServerTest, PointerCommandsGoThroughTheEventSystem) {
  const Vec2 sound = CentreOf("sound");
  EXPECT_EQ(Ask({{"cmd", "tap"}, {"x", sound.x}, {"y", sound.y}})["ok"], true);
  EXPECT_EQ(Find("sound")["isOn"], true);
  // The tap by name must reach the same toggle as the tap by position, so it switches it off
  // again.
  EXPECT_EQ(Ask({{"cmd", "tap"}, {"name", "sound"}})["ok"], true);
  EXPECT_EQ(Find("sound")["isOn"], false);

  // A drag along the gauge sets it where the finger is at each frame.
  Json rect = Find("volume")["screenRect"];
  // One pixel inside each end, so the press surely lands on the gauge. The gauge spans 580 to 980,
  // so the finger goes from 581 to 979.
  const float left = rect[0].get<float>() + 1, right = left + rect[2].get<float>() - 2;
  const float y = rect[1].get<float>() + rect[3].get<float>() / 2;
  // A step of 0 frames runs nothing and just reads the frame counter.
  const auto start = Ask({{"cmd", "step"}, {"frames", 0}})["frame"].get<int>();
  Json drag = Ask({{"cmd", "drag"}, {"points", {{left, y}, {right, y}}}, {"seconds", 0.5}});
  EXPECT_EQ(drag["frame"].get<int>(),
            start + 1 + 30 + 1);  // press, 30 moves, release
  // The finger stops one pixel short of the end, so the check allows for a value slightly under 1.
  EXPECT_GT(Find("volume")["value"].get<double>(), 0.99);

  // Press, move and release are separate requests here: the finger has to stay down in the game
  // between them.
  Ask({{"cmd", "press"}, {"x", right}, {"y", y}});
  Ask({{"cmd", "move"}, {"x", (left + right) / 2}, {"y", y}});
  EXPECT_NEAR(Find("volume")["value"].get<double>(), 0.5, 0.01);
  Ask({{"cmd", "release"}, {"x", (left + right) / 2}, {"y", y}});
  EXPECT_FALSE(game().input().pointerHeld());
}

TEST_F(AutomationServerTest, ASecondFingerTouchesDownWhileTheFirstIsHeld) {
  // Without a "finger" argument the touch belongs to finger 0.
  Ask({{"cmd", "press"}, {"x", 100}, {"y", 100}});
  Ask({{"cmd", "press"}, {"x", 900}, {"y", 100}, {"finger", 1}});
  const auto& touches = game().input().touches();
  ASSERT_EQ(touches.size(), 2u);
  EXPECT_EQ(touches[0].fingerId, 0);
  // The second press ran a frame in which the first finger did not move, so that touch is no
  // longer in its first phase.
  EXPECT_EQ(touches[0].phase, engine::TouchPhase::Stationary);
  EXPECT_EQ(touches[1].fingerId, 1);
  EXPECT_EQ(touches[1].phase, engine::TouchPhase::Began);
  Ask({{"cmd", "release"}, {"x", 900}, {"y", 100}, {"finger", 1}});
  Ask({{"cmd", "release"}, {"x", 100}, {"y", 100}});
  EXPECT_EQ(Ask({{"cmd", "tap"}, {"x", 1}, {"y", 1}, {"finger", 10}})["ok"], false)
      << "fingers 0 to 9";
}

TEST_F(AutomationServerTest, KeysArePressedForWholeFrames) {
  // Without an "action" the key goes down and up within the one request.
  Ask({{"cmd", "key"}, {"key", "Space"}});
  EXPECT_EQ(KeyProbe::downs, 1);
  EXPECT_EQ(KeyProbe::ups, 1);
  Ask({{"cmd", "key"}, {"key", "Space"}, {"action", "down"}});
  Ask({{"cmd", "step"}, {"frames", 3}});
  // One frame from the full press, one from the "down" request and three from the step.
  EXPECT_EQ(KeyProbe::heldFrames, 1 + 1 + 3);
  Ask({{"cmd", "key"}, {"key", "Space"}, {"action", "up"}});
  EXPECT_EQ(KeyProbe::downs, 2);
  EXPECT_EQ(KeyProbe::ups, 2);
  // A letter by its name in either case; anything else is refused with the keys
  // known.
  Ask({{"cmd", "key"}, {"key", "S"}});
  Ask({{"cmd", "key"}, {"key", "s"}});
  EXPECT_EQ(KeyProbe::letterS, 2);
  const Json refused = Ask({{"cmd", "key"}, {"key", "ss"}});
  EXPECT_EQ(refused["ok"], false);
  EXPECT_NE(refused.dump().find("A to Z"), std::string::npos) << refused.dump();
}

TEST_F(AutomationServerTest, QuittingEndsTheSessionAfterItsAnswer) {
  // The game quits on Escape: that answer says so, and nothing after it is
  // read.
  auto answers = Serve({R"({"cmd":"key","key":"Escape"})", R"({"cmd":"scene"})"});
  // The "scene" request was already waiting in the input, yet it must get no answer.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0]["quitting"], true);
  EXPECT_EQ(exitCode, 0);

  // The request to quit outlasts the server that saw it and has to be cleared before the game is
  // served again.
  engine::Application::ResetQuit();
  answers = Serve({R"({"cmd":"quit"})", R"({"cmd":"scene"})"});
  EXPECT_EQ(answers, std::vector<Json>{Json({{"ok", true}})});
  EXPECT_EQ(exitCode, 0);
}

TEST_F(AutomationServerTest, EveryLineGetsOneAnswerEvenForBadText) {
  // Invalid UTF-8 in the log still makes a valid answer line.
  const auto since = engine::Log::Count();
  engine::Log::Info("broken \xff\xfe text");
  // The length is given because a string made from the literal alone would stop at the NUL: 15
  // characters, the NUL and "{}" make 18.
  const std::string withNul("{\"cmd\":\"scene\"}\0{}", 18);
  // Five lines go in: two blank ones, the refused one, a plain request, and one with a tab before
  // it and a carriage return after it, which must be accepted.
  auto answers = Serve({"", "  ", withNul, R"({"cmd":"scene"})",
                        "\t{\"cmd\":\"log\",\"since\":" + std::to_string(since) + "}\r"});
  ASSERT_EQ(answers.size(), 3u);  // blank lines are skipped
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_EQ(answers[1], Json({{"ok", true}, {"scene", kScene}}));
  const Json& lines = answers[2]["lines"];
  ASSERT_GE(lines.size(), 2u);
  // Start-up services may log from their own threads in between.
  const bool brokenLineMended = std::any_of(lines.begin(), lines.end(), [](const Json& line) {
    // Each of the two invalid bytes is replaced by one U+FFFD, which takes three bytes in UTF-8.
    return line["text"] == "broken \xEF\xBF\xBD\xEF\xBF\xBD text";
  });
  EXPECT_TRUE(brokenLineMended);
  const bool refusedLineLogged = std::any_of(lines.begin(), lines.end(), [](const Json& line) {
    return line["level"] == "warning" &&
           line["text"].get<std::string>().find("NUL") != std::string::npos;
  });
  EXPECT_TRUE(refusedLineLogged);
  // "next" is where a following "log" request can go on without repeating a line.
  EXPECT_EQ(answers[2]["next"], since + lines.size());
}

// The largest "seconds" the protocol's documentation gives for "step".
std::string DocumentedLargestStepSeconds() {
  std::ifstream doc(testing_support::InSource("docs/automation.md"));
  // Picks the number after "(0 to " in the row for a step in seconds; a row ending in "(0 to
  // 12.5)" would give "12.5".
  const std::regex row(R"re(\{"cmd":"step","seconds":S\}.*\(0 to ([0-9.]+))re");
  std::smatch found;
  for (std::string line; std::getline(doc, line);)
    if (std::regex_search(line, found, row)) return found[1];
  // No matching row, or no readable document, gives an empty text, which the test reports before
  // it converts it to a number.
  return "";
}

TEST_F(AutomationServerTest, TheLargestDocumentedStepIsTakenAndOneHundredthMoreRefused) {
  const std::string largest = DocumentedLargestStepSeconds();
  ASSERT_FALSE(largest.empty()) << "docs/automation.md gives no range for step seconds";
  const double seconds = std::stod(largest);

  const Json over = Ask({{"cmd", "step"}, {"seconds", seconds + 0.01}});
  EXPECT_EQ(over["ok"], false) << over;
  // Compared as text, so the message has to write the limit just as the document does.
  EXPECT_NE(over.value("error", "").find("to " + largest), std::string::npos)
      << "the refusal names the documented limit: " << over;

  // The counter is read before the long step, because only the difference tells how many frames it
  // ran.
  const std::int64_t before = Ask({{"cmd", "step"}, {"frames", 0}})["frame"];
  const Json taken = Ask({{"cmd", "step"}, {"seconds", seconds}});
  ASSERT_EQ(taken["ok"], true) << taken;
  // The documented limit must come to exactly a million frames, so the document and the server's
  // limit have to change together.
  EXPECT_EQ(taken["frame"].get<std::int64_t>() - before, 1'000'000);
}

TEST_F(AutomationServerTest, ANumberBeyondEveryDoubleOrDeepNestingIsRefusedAndServingGoesOn) {
  const std::string deep =
      "{\"cmd\":\"step\",\"frames\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // 1e400 is valid JSON by its form but larger than any double, so the parser itself fails on it.
  // The plain request at the end shows that serving goes on after both refusals.
  auto answers = Serve({R"({"cmd":"step","frames":1e400})", deep, R"({"cmd":"scene"})"});
  ASSERT_EQ(answers.size(), 3u);
  EXPECT_EQ(answers[0]["ok"], false);
  EXPECT_NE(answers[0].value("error", "").find("malformed JSON"), std::string::npos) << answers[0];
  EXPECT_EQ(answers[1]["ok"], false);
  EXPECT_EQ(answers[2], Json({{"ok", true}, {"scene", kScene}}));
  EXPECT_EQ(exitCode, 0);
}

TEST_F(AutomationServerTest, ARefusedHugeLineKeepsAtMostOneKibibyteInTheLog) {
  // Ten mebibytes, far beyond what may be quoted in an answer or a log line.
  const std::string name(10 * 1024 * 1024, 'z');
  // Each line brings its long text in at another place, so several ways of refusing are covered.
  // In the last one every byte is invalid, and mending replaces a byte with three, so a text can
  // grow after it has been measured.
  const std::vector<std::string> lines = {
      "{\"cmd\":\"" + name + "\"}",              // an unknown command
      "{\"cmd\":\"scene\",\"" + name + "\":1}",  // an unknown argument
      "{\"cmd\":\"" + name,                      // cut short inside a text
      "{\"cmd\":\"tap\",\"name\":\"" + std::string(4096, '\xC3') + "\"}"};  // not UTF-8
  // Taken before serving, so only log lines written from here on are looked at.
  const auto since = engine::Log::Count();
  const auto answers = Serve(lines);
  ASSERT_EQ(answers.size(), lines.size());
  for (const Json& answer : answers) {
    EXPECT_EQ(answer["ok"], false);
    // size() counts bytes, so the limit holds for the text after any mending.
    EXPECT_LE(answer["error"].get<std::string>().size(), 1024u);
  }
  std::size_t refusals = 0;
  for (const auto& line : engine::Log::Since(since)) {
    // Other parts of the engine may log meanwhile; only the server's own lines count.
    if (line.text.rfind("automation: ", 0) != 0) continue;
    ++refusals;
    // The prefix of 12 characters is not part of the limit, so a line may reach 1036 bytes.
    EXPECT_LE(line.text.size(), 1024u + std::string("automation: ").size());
  }
  // One log line for each refused request: none is missing and none is split over several lines.
  EXPECT_EQ(refusals, lines.size());
}

}  // namespace
