// step, scene and load: the commands that move time or change the scene.
#include <string>

#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/frame_runner.hpp"
#include "engine/calendar/date_time.hpp"
#include "engine/core/scene_manager.hpp"

namespace engine::automation {
namespace {

Json Step(const Arguments& args, Session& session) {
  const auto frames = args.OptionalInteger("frames", 0, kMaxFrames);
  const auto seconds = args.OptionalNumber("seconds", 0, kMaxSeconds);
  if (frames && seconds) throw CommandError("give \"frames\" or \"seconds\", not both");
  // An explicit frame count wins, then seconds turned into frames, then a single frame. The test
  // is for presence, so a given 0 stays 0 and does not become 1.
  RunFrames(session, frames ? *frames : seconds ? FramesFor(*seconds) : 1);
  return FrameFields();
}

// Years of shift at most, so the clock never leaves the calendar's range.
constexpr std::int64_t kMaxClockShiftSeconds = std::int64_t{100} * 366 * 24 * 3600;

// Without advance_seconds nothing is changed and the answer just reports the shift and time in
// force; a negative value moves the clock back.
Json Clock(const Arguments& args, Session&) {
  if (const auto advance =
          args.OptionalInteger("advance_seconds", -kMaxClockShiftSeconds, kMaxClockShiftSeconds)) {
    // The request is relative to the shift already in force, so the sum needs its own check. The
    // limit is 3,162,240,000 seconds: from no shift, an advance of 2,000,000,000 is accepted, but
    // a second one would make 4,000,000,000 and is refused.
    const std::int64_t shift = DateTime::ClockShiftSeconds() + *advance;
    if (shift < -kMaxClockShiftSeconds || shift > kMaxClockShiftSeconds)
      throw CommandError("the clock may move at most " + std::to_string(kMaxClockShiftSeconds) +
                         " seconds from the system's");
    DateTime::SetClockShiftSeconds(shift);
  }
  return Json{{"shiftSeconds", DateTime::ClockShiftSeconds()},
              {"now", DateTime::Now().Format("yyyy-MM-dd HH:mm:ss").value_or("")}};
}

Json Scene(const Arguments&, Session&) { return Json{{"scene", SceneManager::activeSceneName()}}; }

Json Load(const Arguments& args, Session& session) {
  const std::string scene = args.String("scene");
  // Checked first, so an unknown name is answered with an error before a load is requested or a
  // frame runs.
  if (!SceneManager::Exists(scene)) throw CommandError("no scene \"" + scene + "\"");
  SceneManager::LoadScene(scene);
  RunFrames(session, 1);  // the switch happens at the end of this frame
  return FrameFields();
}

}  // namespace

// The names in braces are those the handler reads from its arguments; keep both in step when
// adding one.
void AddTimeCommands(CommandDispatcher& dispatcher) {
  dispatcher.Add(
      {"step",
       R"({"cmd":"step","frames":N} or {"cmd":"step","seconds":S}; one frame if neither)",
       {"frames", "seconds"},
       Step});
  dispatcher.Add({"clock",
                  R"({"cmd":"clock","advance_seconds":N}: moves the game's wall clock )"
                  R"(ahead (or back); answers the shift and the local time now)",
                  {"advance_seconds"},
                  Clock});
  dispatcher.Add({"scene", R"({"cmd":"scene"})", {}, Scene});
  dispatcher.Add({"load", R"({"cmd":"load","scene":NAME})", {"scene"}, Load});
}

}  // namespace engine::automation
