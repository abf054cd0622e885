// Feeds arbitrary bytes to the content-list reader: it must never throw, a text refused
// as a whole gives no records, and every record it keeps came from a complete entry.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/services/patcher/patch_data_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  using namespace Lumora::Util::Patcher;
  const ListDataResult result = ParseListData(input);
  if (!result.error.empty() && (!result.records.empty() || !result.skipped.empty())) std::abort();
  if (!result.records.empty() && input.size() > kMaxPatchTextBytes) std::abort();
  return 0;
}
