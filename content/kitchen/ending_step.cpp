#include "content/kitchen/kitchen_scene.hpp"

namespace content::kitchen {

void BuildEndingStep(KitchenScene& /*kitchen*/) {}

}  // namespace content::kitchen
