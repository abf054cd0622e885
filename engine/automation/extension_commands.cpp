// The commands other layers registered (engine/tooling), served like the server's own.
#include "engine/automation/command_dispatcher.hpp"
#include "engine/automation/frame_runner.hpp"
#include "engine/automation/object_lookup.hpp"
#include "engine/tooling/automation_extensions.hpp"
#include "engine/ui/screen_rect.hpp"

namespace engine::automation {
namespace {

// Lives for one command call and only borrows the session, so an extension must not keep it after
// its run returns. Refusals thrown here leave through that run and are turned into CommandError by
// the handler below.
class SessionContext final : public AutomationContext {
 public:
  explicit SessionContext(Session& session) : session_(session) {}

  void TapObject(const std::string& name) override {
    const GameObject* object = FindObject(session_.game.world(), ObjectQuery{name, {}});
    if (!object || !object->activeInHierarchy())
      throw AutomationRefusal("no object \"" + name + "\" is shown");
    const auto rect = ScreenRectOf(*object);
    if (!rect) throw AutomationRefusal("\"" + name + "\" has no place on the screen");
    session_.game.Press(rect->Center());
    // If the game asks to quit during the press frame, no release is sent.
    if (RunFrames(session_, 1)) {
      session_.game.Release(rect->Center());
      RunFrames(session_, 1);
    }
  }

  void StepFrames(int frames) override { RunFrames(session_, frames); }

 private:
  Session& session_;
};

}  // namespace

void AddExtensionCommands(CommandDispatcher& dispatcher) {
  for (const AutomationExtension& extension : AutomationExtensions::All()) {
    // `run` is copied into the handler, which therefore does not refer back to the extension
    // entry.
    dispatcher.Add({extension.name, extension.usage, extension.arguments,
                    [run = extension.run](const Arguments& args, Session& session) {
                      SessionContext context(session);
                      try {
                        Json answer = run(args.request(), context);
                        // Read after run, so scene, frame and time describe the state once the
                        // extension's own frames have passed. A field the extension set itself,
                        // such as its own "time", is kept.
                        const Json frame = FrameFields();
                        for (const auto& [key, value] : frame.items())
                          if (!answer.contains(key)) answer[key] = value;
                        return answer;
                      } catch (const AutomationRefusal& refusal) {
                        throw CommandError(refusal.what());
                      }
                    }});
  }
}

}  // namespace engine::automation
