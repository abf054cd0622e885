// step, scene and load: the commands that move time or change the scene.
#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/frame_runner.hpp"
#include "engine/core/scene_manager.hpp"

namespace engine::automation {
namespace {

Json Step(const Arguments& args, Session& session) {
  const auto frames = args.OptionalInteger("frames", 0, kMaxFrames);
  const auto seconds = args.OptionalNumber("seconds", 0, kMaxSeconds);
  if (frames && seconds) throw CommandError("give \"frames\" or \"seconds\", not both");
  RunFrames(session, frames ? *frames : seconds ? FramesFor(*seconds) : 1);
  return FrameFields();
}

Json Scene(const Arguments&, Session&) { return Json{{"scene", SceneManager::activeSceneName()}}; }

Json Load(const Arguments& args, Session& session) {
  const std::string scene = args.String("scene");
  if (!SceneManager::Exists(scene)) throw CommandError("no scene \"" + scene + "\"");
  SceneManager::LoadScene(scene);
  RunFrames(session, 1);  // the switch happens at the end of this frame
  return FrameFields();
}

}  // namespace

void AddTimeCommands(CommandDispatcher& dispatcher) {
  dispatcher.Add(
      {"step",
       R"({"cmd":"step","frames":N} or {"cmd":"step","seconds":S}; one frame if neither)",
       {"frames", "seconds"},
       Step});
  dispatcher.Add({"scene", R"({"cmd":"scene"})", {}, Scene});
  dispatcher.Add({"load", R"({"cmd":"load","scene":NAME})", {"scene"}, Load});
}

}  // namespace engine::automation
