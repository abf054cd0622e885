/*
 * Steps the game in whole frames, looking at the quit flag before each step and once more after
 * the loop, so that a quit raised by the very last frame still ends the session.
 */
#include "engine/automation/frame_runner.hpp"

#include <algorithm>

#include "engine/core/application.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"

namespace engine::automation {

std::int64_t FramesFor(double seconds) {
  // Adding 0.999999 rounds up but forgives tiny floating-point excess: 2.1 frames become 3, while
  // 2.0000001 stay 2. Negative input ends at 0.
  const double frames = seconds / static_cast<double>(HeadlessGame::kFrameSeconds);
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(frames + 0.999999), 0, kMaxFrames);
}

bool RunFrames(Session& session, std::int64_t frames) {
  for (std::int64_t i = 0; i < frames; ++i) {
    if (Application::isQuitRequested()) break;
    session.game.Step();
  }
  if (Application::isQuitRequested()) session.ending = true;
  return !session.ending;
}

Json FrameFields() {
  Json fields{{"scene", SceneManager::activeSceneName()},
              {"frame", Time::frameCount()},
              {"time", Time::time()}};
  if (Application::isQuitRequested()) fields["quitting"] = true;
  return fields;
}

}  // namespace engine::automation
