/*
 * Walks the pizza's object tree depth first, leaving out switched-off children with everything
 * below them.
 */
#include "game/kitchen/oven_faded_images.hpp"

namespace {

void Collect(const engine::GameObject& object, std::vector<engine::Ref<engine::Image>>& out) {
  // The list holds Refs, so a picture destroyed during the fade can be noticed and skipped.
  for (engine::Image* image : object.GetComponents<engine::Image>()) out.emplace_back(image);
  for (const auto& child : object.children())
    if (child->activeSelf()) Collect(*child, out);
}

}  // namespace

std::vector<engine::Ref<engine::Image>> OvenFadedImages(engine::GameObject& pizza) {
  std::vector<engine::Ref<engine::Image>> images;
  Collect(pizza, images);
  return images;
}
