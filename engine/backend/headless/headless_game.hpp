#pragma once
// The game without a window: a fixed 1/60 s clock, scripted input, simulated audio. Tests
// and the automation interface run the real scenes on it.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/audio_system.hpp"
#include "engine/core/engine.hpp"
#include "engine/input/input.hpp"
#include "engine/net/http_client.hpp"
#include "engine/physics2d/physics2d.hpp"
#include "engine/platform/launch_options.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/frame_renderer.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

class HeadlessGame {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // Sets up the platform facts from the options (kept as the active options), opens the
  // preference store in the data folder, and runs the start-up hooks. No scene is loaded
  // yet.
  explicit HeadlessGame(const LaunchOptions& options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void LoadScene(const std::string& name) { engine_.LoadSceneNow(name); }
  void Step(int frames = 1);
  // Runs whole frames until at least `seconds` of frame time have passed.
  void StepSeconds(double seconds);

  // Input in screen pixels with the origin at the top-left corner (as a screenshot).
  void Press(Vec2 topLeft, int finger = 0);
  void Move(Vec2 topLeft, int finger = 0);
  void Release(Vec2 topLeft, int finger = 0);
  void Tap(Vec2 topLeft);  // press, one frame, release, one frame
  void KeyDown(Key key);
  void KeyUp(Key key);
  void Focus(bool focused);
  void Pause(bool paused);

  [[nodiscard]] Engine& engine() { return engine_; }
  [[nodiscard]] World& world() { return engine_.world(); }
  [[nodiscard]] PreferenceStore& prefs() { return *prefs_; }
  [[nodiscard]] InputSystem& input() { return input_; }
  [[nodiscard]] AudioSystem& audio() { return audio_; }
  [[nodiscard]] EventSystem& events() { return events_; }
  [[nodiscard]] HttpClient& http() { return http_; }
  [[nodiscard]] const std::filesystem::path& dataFolder() const { return dataFolder_; }
  // Draws the current frame off-screen (no display needed), as FrameRenderer::Current().
  [[nodiscard]] FrameRenderer& renderer() { return *renderer_; }

 private:
  std::filesystem::path dataFolder_;
  std::unique_ptr<PreferenceStore> prefs_;
  Engine engine_;
  InputSystem input_{engine_};
  Physics2D physics_{engine_};
  EventSystem events_{engine_};
  AudioSystem audio_{engine_};
  HttpClient http_{engine_};
  std::unique_ptr<FrameRenderer> renderer_;  // makes nothing until a frame is asked for
};

}  // namespace engine
