#pragma once
// One downloadable content file of the content list: which item, in which language, how
// big, its version tag and where it is fetched from.
#include <cstdint>
#include <string>

namespace Lumora::Util::Patcher {

struct LumoDLCInfo {
  std::int32_t nID = 0;
  // Bytes, for the free-space check before a download.
  std::uint64_t fileSize = 0;
  // Kept exactly as the server sent it; the downloader compares it case-sensitively.
  std::string contentsLanguage;
  // A version tag compared as text only; it names the stored marker file.
  std::string checksum;
  // The text after its last "." is the stored file's extension.
  std::string downloadURL;

  bool operator==(const LumoDLCInfo&) const = default;
};

}  // namespace Lumora::Util::Patcher
