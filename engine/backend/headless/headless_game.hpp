#pragma once
// The game without a window: a fixed 1/60 s clock, scripted input, simulated audio. Tests
// and the automation interface run the real scenes on it.
#include <filesystem>
#include <string>
#include <utility>

#include "engine/runtime/engine_host.hpp"

namespace engine {

class HeadlessGame {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  // The host set up from the options, as EngineHost does; no scene is loaded yet. Without
  // plug-ins the run draws no frame and plays no video.
  explicit HeadlessGame(HostOptions options) : host_(std::move(options)) {}
  explicit HeadlessGame(const LaunchOptions& options)
      : HeadlessGame(HostOptions{.launch = options}) {}
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  void LoadScene(const std::string& name) { host_.engine().LoadSceneNow(name); }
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

  [[nodiscard]] EngineHost& host() { return host_; }
  [[nodiscard]] Engine& engine() { return host_.engine(); }
  [[nodiscard]] World& world() { return host_.world(); }
  [[nodiscard]] PreferenceStore& prefs() { return host_.prefs(); }
  [[nodiscard]] InputSystem& input() { return host_.input(); }
  [[nodiscard]] AudioSystem& audio() { return host_.audio(); }
  [[nodiscard]] EventSystem& events() { return host_.events(); }
  [[nodiscard]] HttpClient& http() { return host_.http(); }
  [[nodiscard]] const std::filesystem::path& dataFolder() const { return host_.dataFolder(); }
  // Draws the current frame off-screen (no display needed), as FrameRenderer::Current();
  // nullptr when the plug-ins brought no renderer.
  [[nodiscard]] FrameRenderer* renderer() { return host_.renderer(); }

 private:
  EngineHost host_;
};

}  // namespace engine
