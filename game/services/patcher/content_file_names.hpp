#pragma once
// The names a downloaded content item is stored under, built from what the content server
// sent and checked before any path is made from them: the content file "12_KO.mp4" and its
// empty marker "12_KO_a1b2_.bin", whose name carries the item's version tag.
//
//   auto names = ContentFileNamesFor(record);
//   if (!names) Log(names.error); else Store(folder / names.value->contentFile);
//
// Every piece is of a strict alphabet (a language of ASCII letters, a tag and an extension
// of ASCII letters and digits, each of a bounded length), so a name can neither leave the
// download folder nor be mistaken for another item's name. The extension "tmp" is refused:
// names ending in ".tmp" are the temporary files of writes, removed at every start. Nothing
// here touches the disk.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/outcome.hpp"
#include "game/services/patcher/lumo_dlc_info.hpp"

namespace Lumora::Util::Patcher {

inline constexpr std::size_t kMaxLanguageChars = 8;
inline constexpr std::size_t kMaxTagChars = 64;
inline constexpr std::size_t kMaxExtensionChars = 16;
inline constexpr std::string_view kMarkerExtension = ".bin";
inline constexpr std::string_view kTemporaryExtension = ".tmp";

struct ContentFileNames {
  std::string originFileName;  // "12_KO"
  std::string extension;       // ".mp4", from the URL's path
  std::string contentFile;     // "12_KO.mp4"
  std::string markerFile;      // "12_KO_a1b2_.bin"
};

// The names of one list record, or why the record cannot be stored.
[[nodiscard]] engine::Outcome<ContentFileNames> ContentFileNamesFor(const LumoDLCInfo& record);

// "." + the text after the last "." of the URL's path (query and fragment left out, and
// only the path's last segment counts), or why the URL gives no usable extension.
[[nodiscard]] engine::Outcome<std::string> ExtensionFromUrl(std::string_view url);

// "12_KO" from an id and a language code, or why they cannot name a file.
[[nodiscard]] engine::Outcome<std::string> OriginFileNameFor(std::int32_t id,
                                                             std::string_view language);

// Each refusal names the piece: "the language \"K/O\" is not 1 to 8 ASCII letters".
[[nodiscard]] std::optional<std::string> LanguageProblem(std::string_view language);
[[nodiscard]] std::optional<std::string> TagProblem(std::string_view tag);
[[nodiscard]] std::optional<std::string> ExtensionProblem(std::string_view extension);

// A marker file's name read back: its item and its tag. Anything else in the folder (a
// content file, a temporary file left by an interrupted write) is not a marker.
struct MarkerName {
  std::string originFileName;
  std::string tag;
};
[[nodiscard]] std::optional<MarkerName> ParseMarkerName(std::string_view fileName);

// The tags of every marker among `names` that belongs to `originFileName`, in the order of
// `names`; none when the item has no marker. More than one is what an older version of the
// game could leave when it was stopped mid-download.
[[nodiscard]] std::vector<std::string> StoredTagsOf(const std::vector<std::string>& names,
                                                    std::string_view originFileName);

// Whether `fileName` is a content file of `originFileName` of any extension ("12_KO.mp4",
// "12_KO.zip" for "12_KO"), such as one stored from a record that had another URL.
[[nodiscard]] bool IsContentFileOf(std::string_view fileName, std::string_view originFileName);

}  // namespace Lumora::Util::Patcher
