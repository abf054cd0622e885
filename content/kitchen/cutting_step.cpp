#include "content/kitchen/kitchen_scene.hpp"

namespace content::kitchen {

void BuildCuttingStep(KitchenScene& /*kitchen*/) {}

}  // namespace content::kitchen
