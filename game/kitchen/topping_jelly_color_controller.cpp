/*
 * Colours a jellybean when it starts, using a cycle position shared by the whole run, so the order
 * in which pieces start decides their colours.
 */
#include "game/kitchen/topping_jelly_color_controller.hpp"

#include "engine/core/log.hpp"
#include "engine/paint/html_color.hpp"
#include "engine/ui/graphic.hpp"

void JellyColorController::Start() {
  if (colorCodes.empty()) {
    engine::Log::Error("JellyColorController: no colours to cycle through");
    return;
  }
  // The position outlives this piece, so one that does not fit its list restarts at 0.
  if (randIdx() < 0 || static_cast<std::size_t>(randIdx()) >= colorCodes.size()) randIdx() = 0;
  const std::string& code = colorCodes[static_cast<std::size_t>(randIdx())];
  engine::Image* image = gameObject().GetComponent<engine::Image>();
  const auto parsed = engine::ParseHtmlColor("#" + code);
  if (!image)
    engine::Log::Error("JellyColorController: the jellybean " + name() + " has no picture");
  else if (!parsed)
    engine::Log::Error("JellyColorController: \"" + code + "\" is not a colour");
  else
    image->color = engine::ToColor(*parsed);
  // The cycle moves on even if colouring failed; with four colours, 3 becomes 4 and wraps to 0.
  if (++randIdx() >= static_cast<std::int32_t>(colorCodes.size())) randIdx() = 0;
}
