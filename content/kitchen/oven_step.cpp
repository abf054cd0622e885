#include "content/kitchen/kitchen_scene.hpp"

namespace content::kitchen {

void BuildOvenStep(KitchenScene& /*kitchen*/) {}

}  // namespace content::kitchen
