#include "content/kitchen/kitchen_scene.hpp"

namespace content::kitchen {

void BuildDoughStep(KitchenScene& /*kitchen*/) {}

}  // namespace content::kitchen
