#include "content/kitchen/kitchen_scene.hpp"

namespace content::kitchen {

void BuildToppingStep(KitchenScene& /*kitchen*/) {}

}  // namespace content::kitchen
