#pragma once
// What the start-up patcher learned from the server this run, kept for the rest of the
// process: the app info for the update check, where the content list lives, the event
// popups' entries, the notice, the data version and the downloadable content files.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/services/patcher/lumo_dlc_info.hpp"

namespace Lumora::Util::Patcher {

class LumoPatchDataContainer {
 public:
  LumoPatchDataContainer() = delete;

  static inline std::optional<nlohmann::json> joAppInfo;
  static inline std::optional<nlohmann::json> joCdnListData;
  static inline std::optional<std::vector<nlohmann::json>> joEventListData;
  // Set only by a list with at least one record; an empty list keeps the earlier value.
  static inline std::optional<std::vector<LumoDLCInfo>> lstDLCInfo;
  static inline std::string strAppNotice;
  static inline std::int32_t nAppVersion = 1;

  [[nodiscard]] static bool isValidPatchData() {
    return joAppInfo.has_value() && joCdnListData.has_value() && joEventListData.has_value();
  }

  // Back to the values a new process starts with (tests that start several games).
  static void ResetForNewProcess() {
    joAppInfo.reset();
    joCdnListData.reset();
    joEventListData.reset();
    lstDLCInfo.reset();
    strAppNotice.clear();
    nAppVersion = 1;
  }
};

}  // namespace Lumora::Util::Patcher
