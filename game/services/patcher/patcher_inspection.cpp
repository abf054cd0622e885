/*
 * Registers the patcher's state under fixed names for the inspector. The callbacks capture nothing
 * and read the module and the data container when they are called, so they report the values of
 * that moment rather than those at registration.
 */
#include "game/services/patcher/patcher_inspection.hpp"

#include <cstdint>

#include "engine/core/inspect.hpp"
#include "game/services/patcher/lumo_patch_data_container.hpp"
#include "game/services/patcher/lumo_patcher_module.hpp"

namespace Lumora::Util::Patcher {

void RegisterPatcherInspection() {
  using engine::Inspector;
  using engine::InspectValue;
  Inspector::Register("patcherDone", [] { return InspectValue(LumoPatcherModule::IsPatchDone()); });
  Inspector::Register("patcherStopped",
                      [] { return InspectValue(LumoPatcherModule::IsStoppedForGood()); });
  Inspector::Register("patchDataValid",
                      [] { return InspectValue(LumoPatchDataContainer::isValidPatchData()); });
  Inspector::Register("patchDataVersion", [] {
    return InspectValue(std::int64_t{LumoPatchDataContainer::nAppVersion()});
  });
  Inspector::Register("dlcCount", [] {
    const auto& list = LumoPatchDataContainer::lstDLCInfo();
    // No list gives an empty value, which keeps it apart from a list with 0 files.
    return list ? InspectValue(static_cast<std::int64_t>(list->size()))
                : InspectValue(std::monostate{});
  });
}

}  // namespace Lumora::Util::Patcher
