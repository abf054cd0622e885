#pragma once
// What every automation command works with: the running game, the answer type, and the
// error that refuses a request without ending the server.
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/backend/headless/headless_game.hpp"

namespace engine::automation {

// Ordered so that answers read "ok" first and fields in the order they were set.
using Json = nlohmann::ordered_json;

// Answered as {"ok":false,"error":message}; the server carries on with the next line.
class CommandError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Session {
  HeadlessGame& game;
  // Set by "quit", or when the game itself asks to quit while frames run: the server
  // writes the current answer and ends.
  bool ending = false;
};

}  // namespace engine::automation
