#pragma once
// One run of the engine, whatever drives its frames: the platform facts from the launch
// options, the preference store in the data folder, the start-up hooks and the frame's
// systems (input, physics, events, audio, HTTP). A backend adds its clock and its source
// of input on top, and lends the host what only a platform library can make: the frame
// renderer and the video decoder.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/run_context.hpp"
#include "engine/input/input.hpp"
#include "engine/net/http_client.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/video/video_decoder.hpp"

namespace engine {

// Who the program is. The application names itself; the engine's defaults name no product.
struct ProductIdentity {
  std::string name = "Game";  // what the window's title bar shows
  std::string version = "0.0.0";
  std::string userAgent = "engine";
  // The data folder under the user's data folder when the command line names none, and
  // the environment variable that may name one instead (empty: none is read).
  std::string dataFolderName = "engine-data";
  std::string dataFolderVariable;
};

// What a backend with a platform library lends the host; an empty member leaves the
// capability out of this run.
struct HostPlugins {
  // Makes the off-screen renderer screenshots draw through; called once, at start-up.
  std::function<std::unique_ptr<FrameRenderer>()> makeRenderer;
  VideoDecoders::Factory makeVideoDecoder;
};

struct HostOptions {
  LaunchOptions launch{};
  ProductIdentity product{};
  // The device model a run reports until a simulated device sets its own.
  std::string deviceModel = "headless";
  HostPlugins plugins{};
  // Prepares the host's run: called inside the run, once its platform facts, preference
  // store and systems are set up and before the start-up hooks run. Scenes, prefabs,
  // start-up hooks, named values and automation commands belong to the run, so a program
  // or a test registers them here (state set before the host was made is not in its run).
  std::function<void()> prepareRun{};
};

class EngineHost {
 public:
  // Opens a fresh run, sets up every platform fact from the options (a fact the options
  // leave out gets the default a fresh process has), keeps them as the active launch
  // options, opens the preference store in the data folder, installs the plug-ins, prepares
  // the run (`prepareRun`) and runs the start-up hooks. No scene is loaded yet.
  explicit EngineHost(HostOptions options);
  // Clears the scene while the preference store is still open, then saves the store.
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  [[nodiscard]] Engine& engine() { return engine_; }
  [[nodiscard]] World& world() { return engine_.world(); }
  [[nodiscard]] PreferenceStore& prefs() { return *prefs_; }
  [[nodiscard]] InputSystem& input() { return input_; }
  [[nodiscard]] AudioSystem& audio() { return audio_; }
  [[nodiscard]] EventSystem& events() { return events_; }
  [[nodiscard]] HttpClient& http() { return http_; }
  [[nodiscard]] const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // The renderer the plug-ins made, or nullptr when they brought none. It makes nothing
  // until a frame is asked for.
  [[nodiscard]] FrameRenderer* renderer() { return renderer_.get(); }

 private:
  // First member, so that it is made before and destroyed after everything of the run: the
  // run's state is current from the first system's construction to the last one's end. A
  // host made while another is alive nests its run in the other's and must end first.
  RunScope run_;
  std::filesystem::path dataFolder_;
  std::unique_ptr<PreferenceStore> prefs_;
  Engine engine_;
  InputSystem input_{engine_};
  Physics2D physics_{engine_};
  EventSystem events_{engine_};
  AudioSystem audio_{engine_};
  HttpClient http_;
  std::unique_ptr<FrameRenderer> renderer_;
};

}  // namespace engine
