#pragma once
// The final game-over canvas: the score, the best, the character's reaction and the home,
// replay and pizza buttons; left alone for five seconds it starts a new run.
#include "game/runner/auto_move_countdown.hpp"

class GameEndingCanvas : public AutoMoveCountdown {};
