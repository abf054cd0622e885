#pragma once
// The dough-shaping step's manager: holds the rolling sounds and puts the shared check
// button away until the dough is rolled out.
#include <memory>

#include "engine/core/component.hpp"
#include "engine/resources/assets.hpp"

class DoughManager : public engine::Component {
 public:
  // The first live dough manager; a later one does not replace it.
  static engine::Ref<DoughManager>& Instance();

  std::shared_ptr<engine::AudioClip> step2_roller;       // every touch of pin and dough
  std::shared_ptr<engine::AudioClip> step2_doughbigger;  // every rolling cycle

  void Awake() override;
};
