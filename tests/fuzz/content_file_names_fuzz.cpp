// Feeds arbitrary bytes to the content-list reader and names every record it keeps: a
// name, when one is given, is a plain file name of the download folder's alphabet that
// reads back as its own item, and the marker gives back the record's tag.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/text/ascii.hpp"
#include "game/services/patcher/content_file_names.hpp"
#include "game/services/patcher/patch_data_format.hpp"

namespace {

bool PlainName(std::string_view name) {
  if (name.empty() || name.front() == '.') return false;
  for (const char c : name)
    if (!engine::IsAsciiAlnum(c) && c != '_' && c != '.') return false;
  return name.find("..") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace Lumora::Util::Patcher;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const ListDataResult list = ParseListData(input);
  for (const LumoDLCInfo& record : list.records) {
    const auto names = ContentFileNamesFor(record);
    if (!names) {
      if (names.error.empty()) std::abort();
      continue;
    }
    if (!PlainName(names.value->contentFile) || !PlainName(names.value->markerFile)) std::abort();
    const auto marker = ParseMarkerName(names.value->markerFile);
    if (!marker || marker->tag != record.checksum ||
        marker->originFileName != names.value->originFileName)
      std::abort();
    if (ParseMarkerName(names.value->contentFile)) std::abort();
  }
  // The URL alone, as the extension reader sees it.
  const auto extension = ExtensionFromUrl(input);
  if (extension && !PlainName(extension.value->substr(1))) std::abort();
  return 0;
}
