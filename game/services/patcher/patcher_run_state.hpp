#pragma once
// What the start-up patcher fetched, read and decided in one run: the version text, how
// far the start-up sequence came, and the patch data the game reads through
// LumoPatchDataContainer.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/services/patcher/lumo_dlc_info.hpp"

namespace Lumora::Util::Patcher {

struct PatcherRunState {
  std::string strVersionFileText;
  bool isPatchDone = false;
  bool isStoppedForGood = false;
  std::optional<nlohmann::json> joAppInfo;
  std::optional<nlohmann::json> joCdnListData;
  std::optional<std::vector<nlohmann::json>> joEventListData;
  std::optional<std::vector<LumoDLCInfo>> lstDLCInfo;
  std::string strAppNotice;
  std::int32_t nAppVersion = 1;

  bool operator==(const PatcherRunState&) const = default;

  // The current run's.
  [[nodiscard]] static PatcherRunState& Current();
};

}  // namespace Lumora::Util::Patcher
