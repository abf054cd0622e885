#pragma once
// Time moves only when a command asks: whole fixed frames of the headless game.
#include <cstdint>

#include "engine/automation/session.hpp"

namespace engine::automation {

// One request may run at most this many frames (over four and a half hours of game).
inline constexpr std::int64_t kMaxFrames = 1'000'000;
// The seconds those frames cover, cut down to hundredths: the limit is then a number a
// person can write (and the documentation give) that still stays within kMaxFrames.
inline constexpr double kMaxSeconds =
    static_cast<double>(static_cast<std::int64_t>(
        static_cast<double>(kMaxFrames) * static_cast<double>(HeadlessGame::kFrameSeconds) * 100)) /
    100;

// Whole frames covering `seconds`, counted as HeadlessGame::StepSeconds counts them.
[[nodiscard]] std::int64_t FramesFor(double seconds);

// Runs frames one at a time. When the game asks to quit, stops there, marks the session
// as ending and answers false.
bool RunFrames(Session& session, std::int64_t frames);

// "scene", "frame", "time", and "quitting" once the game has asked to quit.
[[nodiscard]] Json FrameFields();

}  // namespace engine::automation
