// tap, press, move, release, drag and key: input through the same queue a device fills,
// one event per frame so that the game sees each as its own frame.
#include <string>
#include <vector>

#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/drag_path.hpp"
#include "engine/automation/frame_runner.hpp"
#include "engine/automation/object_lookup.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/screen_rect.hpp"

namespace engine::automation {
namespace {

// Each point costs at least one frame beyond the first, so this also bounds how short a drag can
// be made.
constexpr std::size_t kMaxDragPoints = 10000;

// The point a pointer command aims at: "x","y", or the centre of a shown object.
Vec2 PointerTarget(const Arguments& args, const World& world) {
  // One coordinate alone already counts as aiming by point, so a request with just "x" is told to
  // give both instead of being treated as a missing object name.
  const bool byPoint = args.Has("x") || args.Has("y");
  if (byPoint && (NamesObject(args) || args.Has("under")))
    throw CommandError("give \"x\",\"y\" or \"name\", not both");
  if (byPoint) {
    const auto x = args.OptionalNumber("x", -kMaxCoordinate, kMaxCoordinate);
    const auto y = args.OptionalNumber("y", -kMaxCoordinate, kMaxCoordinate);
    if (!x || !y) throw CommandError("give both \"x\" and \"y\" (screen pixels, top-left origin)");
    return {static_cast<float>(*x), static_cast<float>(*y)};
  }
  // Checked before ObjectQueryFrom, which would report only the missing name and not mention
  // "under".
  if (args.Has("under") && !NamesObject(args)) throw CommandError("\"under\" needs a \"name\"");
  const ObjectQuery query = ObjectQueryFrom(args);
  const GameObject* object = FindObject(world, query);
  if (!object) throw CommandError("no object " + query.Describe());
  // The lookup finds inactive objects as well, so they are turned away here with a message of
  // their own: "is not shown" tells the caller that the name was right.
  if (!object->activeInHierarchy()) throw CommandError(query.Describe() + " is not shown");
  const auto rect = ScreenRectOf(*object);
  if (!rect) throw CommandError(query.Describe() + " has no place on the screen");
  return rect->Center();
}

using PointerAction = void (HeadlessGame::*)(Vec2, int);

// The usage text in AddInputCommands spells this limit out as 0..9, so the two must change
// together.
constexpr int kMaxFinger = 9;

// Which finger a pointer command moves: 0, the first touch, unless "finger" names another,
// so a second finger can touch down while the first is held.
int FingerOf(const Arguments& args) {
  return static_cast<int>(args.OptionalNumber("finger", 0, kMaxFinger).value_or(0));
}

// Shared body of press, move and release, which differ only in the member function passed as
// `action`. The target is worked out before the event is sent, so a refused request leaves the
// game untouched. One frame then runs to let the game see the event. A quit during that frame is
// not an error; the answer just carries "quitting".
Json Pointer(const Arguments& args, Session& session, PointerAction action) {
  const Vec2 at = PointerTarget(args, session.game.world());
  (session.game.*action)(at, FingerOf(args));
  RunFrames(session, 1);
  return FrameFields();
}

Json Tap(const Arguments& args, Session& session) {
  // The point is fixed before the press. If the object moves during the press frame, the release
  // still lands where the press did.
  const Vec2 at = PointerTarget(args, session.game.world());
  const int finger = FingerOf(args);
  session.game.Press(at, finger);
  // A tap normally takes two frames, one for each event. When the game asks to quit in the first,
  // the release is skipped.
  if (RunFrames(session, 1)) {
    session.game.Release(at, finger);
    RunFrames(session, 1);
  }
  return FrameFields();
}

Json Drag(const Arguments& args, Session& session) {
  const Json* list = args.Find("points");
  // Refusing an empty list here is what makes points.front() and points.back() valid below.
  if (!list || !list->is_array() || list->empty() || list->size() > kMaxDragPoints)
    throw CommandError("\"points\" must be a list of 1 to " + std::to_string(kMaxDragPoints) +
                       " points [x, y]");
  std::vector<Vec2> points;
  // Points are numbered from 0 in error messages, like the indices of the JSON list. All of them
  // are read before the press, so a bad point cannot leave a finger down halfway through a drag.
  for (std::size_t i = 0; i < list->size(); ++i)
    points.push_back(ScreenPointFrom((*list)[i], "point " + std::to_string(i)));
  const double seconds = args.OptionalNumber("seconds", 0, kMaxSeconds).value_or(0);
  // Without "seconds" this asks for 0 frames, which DragPositions raises to one per stretch: three
  // points give two moves. A single point with 0 seconds gives an empty path, so the drag is just
  // a press and a release.
  const std::vector<Vec2> path = DragPositions(points, FramesFor(seconds));

  // The press gets a frame of its own before the first move. Three points without "seconds"
  // therefore take four frames: press, two moves, release.
  session.game.Press(points.front());
  bool running = RunFrames(session, 1);
  // `running` turns false once the session is ending; the remaining moves and the release are then
  // dropped.
  for (std::size_t i = 0; running && i < path.size(); ++i) {
    session.game.Move(path[i]);
    running = RunFrames(session, 1);
  }
  if (running) {
    session.game.Release(points.back());
    RunFrames(session, 1);
  }
  return FrameFields();
}

// Builds the list for the "unknown key" message. It counts from 0 up to Key::A, so a named key
// placed after A in the enum would be missing from the text.
std::string KnownKeys() {
  std::string names;
  for (int i = 0; i < static_cast<int>(Key::A); ++i) {
    names += KeyName(static_cast<Key>(i));
    names += ", ";
  }
  return names + "the letters A to Z";
}

// A key by its name, or a letter by itself in either case.
bool FindKey(const std::string& name, Key& key) {
  // Full names are tried first, so a one-character name that KeyFromName knows wins over the
  // letter rule.
  if (KeyFromName(name, key)) return true;
  if (name.size() != 1) return false;
  const auto letter = engine::LetterKey(name[0]);
  // Assigned only for a real letter; the caller uses `key` only when the answer is true.
  if (letter) key = *letter;
  return letter.has_value();
}

Json KeyPress(const Arguments& args, Session& session) {
  const std::string name = args.String("key");
  Key key{};
  if (!FindKey(name, key))
    throw CommandError("unknown key \"" + name + "\" (keys: " + KnownKeys() + ")");
  const std::string action = args.OptionalString("action").value_or("tap");
  // Checked before any key event is sent, so a misspelt action has no effect on the game.
  if (action != "tap" && action != "down" && action != "up")
    throw CommandError("\"action\" must be \"tap\", \"down\" or \"up\"");
  // "tap" runs a frame with the key down and then one with it up. "down" returns after the first
  // frame and leaves the key held for a later "up" request, which skips this block. A quit during
  // the down frame also returns here, without a KeyUp.
  if (action != "up") {
    session.game.KeyDown(key);
    if (!RunFrames(session, 1) || action == "down") return FrameFields();
  }
  session.game.KeyUp(key);
  RunFrames(session, 1);
  return FrameFields();
}

}  // namespace

void AddInputCommands(CommandDispatcher& dispatcher) {
  // The four pointer commands share one argument list and one usage text because they all resolve
  // their target through PointerTarget. "drag" takes only points and seconds, with no object names
  // and no finger.
  const std::vector<std::string> pointerArguments{"x", "y", "name", "path", "under", "finger"};
  const std::string target =
      R"("x":X,"y":Y or "name":NAME with optional "under":NAME and "finger":0..9)";
  dispatcher.Add({"tap", R"({"cmd":"tap",)" + target + "}", pointerArguments, Tap});
  dispatcher.Add(
      {"press", R"({"cmd":"press",)" + target + "}", pointerArguments,
       [](const Arguments& a, Session& s) { return Pointer(a, s, &HeadlessGame::Press); }});
  dispatcher.Add(
      {"move", R"({"cmd":"move",)" + target + "}", pointerArguments,
       [](const Arguments& a, Session& s) { return Pointer(a, s, &HeadlessGame::Move); }});
  dispatcher.Add(
      {"release", R"({"cmd":"release",)" + target + "}", pointerArguments,
       [](const Arguments& a, Session& s) { return Pointer(a, s, &HeadlessGame::Release); }});
  dispatcher.Add(
      {"drag", R"({"cmd":"drag","points":[[x,y],...],"seconds":S})", {"points", "seconds"}, Drag});
  dispatcher.Add({"key",
                  R"({"cmd":"key","key":"Escape","action":"tap|down|up"})",
                  {"key", "action"},
                  KeyPress});
}

}  // namespace engine::automation
