#pragma once
// On the jellybean template: each jellybean takes the next colour of a fixed cycle. The
// cycle position belongs to the whole run, so the next pizza goes on where this one ended.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "game/kitchen/kitchen_run.hpp"

class JellyColorController : public engine::Component {
 public:
  static constexpr int kColourCount = 4;
  // Red, yellow, green, purple: the order of the jelly placing sounds too.
  std::vector<std::string> colorCodes{"f2202b", "ffc217", "4cc420", "c330e2"};
  // The colour the next jellybean takes; held by the run, so never reset between pizzas.
  static std::int32_t& randIdx() { return CurrentKitchenRun().randIdx; }

  // Its first frame: the piece is coloured, and the cycle moves on.
  void Start() override;
};
