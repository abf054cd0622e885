#include "content/kitchen/kitchen_scene.hpp"

namespace content::kitchen {

void BuildSauceStep(KitchenScene& /*kitchen*/) {}

}  // namespace content::kitchen
