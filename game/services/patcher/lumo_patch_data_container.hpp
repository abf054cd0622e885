#pragma once
// What the start-up patcher learned from the server, kept for the rest of the run: the
// app info for the update check, where the content list lives, the event
// popups' entries, the notice, the data version and the downloadable content files.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "game/services/patcher/lumo_dlc_info.hpp"
#include "game/services/patcher/patcher_run_state.hpp"

namespace Lumora::Util::Patcher {

class LumoPatchDataContainer {
 public:
  LumoPatchDataContainer() = delete;

  static std::optional<nlohmann::json>& joAppInfo() { return State().joAppInfo; }
  static std::optional<nlohmann::json>& joCdnListData() { return State().joCdnListData; }
  static std::optional<std::vector<nlohmann::json>>& joEventListData() {
    return State().joEventListData;
  }
  // Set only by a list with at least one record; an empty list keeps the earlier value.
  static std::optional<std::vector<LumoDLCInfo>>& lstDLCInfo() { return State().lstDLCInfo; }
  static std::string& strAppNotice() { return State().strAppNotice; }
  static std::int32_t& nAppVersion() { return State().nAppVersion; }

  [[nodiscard]] static bool isValidPatchData() {
    return joAppInfo().has_value() && joCdnListData().has_value() && joEventListData().has_value();
  }

 private:
  static PatcherRunState& State() { return PatcherRunState::Current(); }
};

}  // namespace Lumora::Util::Patcher
