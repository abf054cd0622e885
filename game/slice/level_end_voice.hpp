#pragma once
// The level end said aloud, for a child who cannot read the card yet: the result by the
// level's accuracy (great, good, or let's try again) and then, while the next pizza stays
// locked, what opens it. Spoken in the content language through the game's sound manager,
// so the words are captioned when captions are on.
#include <string>
#include <vector>

#include "engine/core/component.hpp"

class LevelEndVoice : public engine::Component {
 public:
  static constexpr const char* kNextLockedLine = "Sounds/slice/voice/next_locked";

  void Start() override;

  // The lines for a level ended with `accuracy`, in the order they are said; the next
  // level's stored value decides the second one (read before or after the level end
  // stores its result: three stars are what open it, and then it is not said).
  [[nodiscard]] static std::vector<std::string> LinesFor(std::int32_t level, float accuracy);

 private:
  engine::Routine Speak(std::vector<std::string> lines);
};
