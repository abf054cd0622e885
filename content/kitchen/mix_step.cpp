#include "content/kitchen/kitchen_scene.hpp"

namespace content::kitchen {

void BuildMixStep(KitchenScene& /*kitchen*/) {}

}  // namespace content::kitchen
