// Feeds arbitrary bytes to the version-data reader: it must either give the whole data or
// refuse with a reason, never throw, and whatever it gives must hold the shapes the rest
// of the patcher relies on. The app-info it gives also goes through the update decision.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/patcher/patch_data_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  using namespace Lumora::Util::Patcher;
  const VersionDataResult result = ParseVersionData(input);
  if (result.data.has_value() == !result.error.empty()) std::abort();
  if (!result.data) return 0;
  if (input.empty() || input.size() > kMaxPatchTextBytes) std::abort();
  if (!result.data->appInfo.is_object() || !result.data->cdnListData.is_object()) std::abort();
  for (const auto& event : result.data->eventList)
    if (!event.is_object()) std::abort();
  for (const char* appVersion : {"1", "2.9", "1.0.3", "x"}) {
    const UpdateCheck check = CheckAppUpdate(result.data->appInfo, appVersion);
    if (!check.reason.empty() && check.kind != UpdateCheck::Kind::None) std::abort();
    if (check.kind == UpdateCheck::Kind::Optional && check.notice.empty()) std::abort();
  }
  return 0;
}
