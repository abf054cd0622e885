#pragma once
// Spoken lines, which exist once per contents language.
#include <memory>
#include <string_view>

#include "engine/resources/assets.hpp"

namespace Lumora::Util {

// The clip at `path` for the current contents language, looked up as every localised asset
// is (that language, then English, then the plain path); nullptr, logged, when none exists.
[[nodiscard]] std::shared_ptr<engine::AudioClip> LoadVoice(std::string_view path);

}  // namespace Lumora::Util
