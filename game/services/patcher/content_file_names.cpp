#include "game/services/patcher/content_file_names.hpp"

#include <algorithm>

#include "engine/text/ascii.hpp"

namespace Lumora::Util::Patcher {
namespace {

// Shown in a refusal without letting a hostile value flood the log or break its line.
std::string Quoted(std::string_view text) {
  constexpr std::size_t kShown = 40;
  std::string shown;
  // Bytes outside printable ASCII become a question mark, whether char is signed or not: a byte of
  // 0x80 or more fails one of the two comparisons. A text of 45 characters is shown as its first
  // 40 and three dots.
  for (const char c : text.substr(0, kShown)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
  if (text.size() > kShown) shown += "...";
  return "\"" + shown + "\"";
}

// True for an empty text, which is why the callers test for emptiness themselves.
bool AllOf(std::string_view text, bool (*allowed)(char)) {
  return std::all_of(text.begin(), text.end(), allowed);
}

bool Letter(char c) { return engine::IsAsciiLetter(c); }
bool LetterOrDigit(char c) { return engine::IsAsciiAlnum(c); }

}  // namespace

std::optional<std::string> LanguageProblem(std::string_view language) {
  // The length is tested before the letters, so an overlong value is refused without being
  // scanned. "KO" passes; "K/O" fails on the slash and "" on its length.
  if (language.empty() || language.size() > kMaxLanguageChars || !AllOf(language, Letter))
    return "the language " + Quoted(language) + " is not 1 to " +
           std::to_string(kMaxLanguageChars) + " ASCII letters";
  return std::nullopt;
}

std::optional<std::string> TagProblem(std::string_view tag) {
  if (tag.empty() || tag.size() > kMaxTagChars || !AllOf(tag, LetterOrDigit))
    return "the checksum tag " + Quoted(tag) + " is not 1 to " + std::to_string(kMaxTagChars) +
           " ASCII letters and digits";
  return std::nullopt;
}

std::optional<std::string> ExtensionProblem(std::string_view extension) {
  if (extension.empty() || extension.size() > kMaxExtensionChars ||
      !AllOf(extension, LetterOrDigit))
    return "the extension " + Quoted(extension) + " is not 1 to " +
           std::to_string(kMaxExtensionChars) + " ASCII letters and digits";
  if (engine::AsciiLower(extension) == kTemporaryExtension.substr(1))
    return "the extension " + Quoted(extension) + " is that of temporary files";
  return std::nullopt;
}

engine::Outcome<std::string> ExtensionFromUrl(std::string_view url) {
  // The query and fragment go first, since they may hold dots and slashes of their own:
  // "/media/clip.mp4?v=1.2" has to give "mp4" and not "2". Without either mark find_first_of
  // returns npos and the whole text is kept.
  const std::string_view path = url.substr(0, url.find_first_of("?#"));
  const std::size_t schemeEnd = path.find("://");
  // The host ("cdn.example.com") is not a file name: only a path after it counts.
  const std::size_t pathStart =
      schemeEnd == std::string_view::npos ? 0 : path.find('/', schemeEnd + 3);
  if (pathStart == std::string_view::npos)
    return engine::Outcome<std::string>::Failed("the URL " + Quoted(url) + " names no file");
  // With no slash at all, npos + 1 wraps to 0 and the whole path is the file name. A path that
  // ends in a slash gives an empty name, which has no dot and is refused below.
  const std::string_view fileName = path.substr(path.find_last_of('/', path.size()) + 1);
  const std::size_t dot = fileName.rfind('.');
  if (dot == std::string_view::npos)
    return engine::Outcome<std::string>::Failed("the URL " + Quoted(url) +
                                                " names a file without an extension");
  // For "clip.mp4" the dot is at 4 and the extension is "mp4"; "clip.tar.gz" gives "gz". A name
  // ending in a dot gives an empty extension, which ExtensionProblem refuses.
  const std::string_view extension = fileName.substr(dot + 1);
  if (auto problem = ExtensionProblem(extension))
    return engine::Outcome<std::string>::Failed(*problem + " (from the URL " + Quoted(url) + ")");
  return {"." + std::string(extension), {}};
}

engine::Outcome<std::string> OriginFileNameFor(std::int32_t id, std::string_view language) {
  // A negative id would put a "-" in front of the name; the server's ids are counts.
  if (id < 0)
    return engine::Outcome<std::string>::Failed("the id " + std::to_string(id) +
                                                " is not a decimal count");
  if (auto problem = LanguageProblem(language))
    return engine::Outcome<std::string>::Failed(*problem);
  return {std::to_string(id) + "_" + std::string(language), {}};
}

engine::Outcome<ContentFileNames> ContentFileNamesFor(const LumoDLCInfo& record) {
  auto origin = OriginFileNameFor(record.nID, record.contentsLanguage);
  if (!origin) return engine::Outcome<ContentFileNames>::Failed(origin.error);
  if (auto problem = TagProblem(record.checksum))
    return engine::Outcome<ContentFileNames>::Failed(*problem);
  auto extension = ExtensionFromUrl(record.downloadURL);
  if (!extension) return engine::Outcome<ContentFileNames>::Failed(extension.error);
  ContentFileNames names;
  names.originFileName = std::move(*origin.value);
  names.extension = std::move(*extension.value);
  names.contentFile = names.originFileName + names.extension;
  // Origin "12_KO" and checksum "a1b2" give "12_KO_a1b2_.bin". The underscore before the extension
  // is part of the suffix that ParseMarkerName looks for, so the two must change together.
  names.markerFile =
      names.originFileName + "_" + record.checksum + "_" + std::string(kMarkerExtension);
  return {std::move(names), {}};
}

std::optional<MarkerName> ParseMarkerName(std::string_view fileName) {
  // id "_" language "_" tag "_" ".bin", each piece of its alphabet.
  const std::string suffix = "_" + std::string(kMarkerExtension);
  if (!fileName.ends_with(suffix)) return std::nullopt;
  // For "12_KO_a1b2_.bin" the stem is "12_KO_a1b2", with underscores at 2 and 5, so the pieces are
  // "12", "KO" and "a1b2". A further underscore would fall into the tag and be refused there.
  const std::string_view stem = fileName.substr(0, fileName.size() - suffix.size());
  const std::size_t first = stem.find('_');
  if (first == std::string_view::npos) return std::nullopt;
  const std::size_t second = stem.find('_', first + 1);
  if (second == std::string_view::npos) return std::nullopt;
  const std::string_view id = stem.substr(0, first);
  const std::string_view language = stem.substr(first + 1, second - first - 1);
  const std::string_view tag = stem.substr(second + 1);
  // Ten digits are enough for the greatest 32-bit id, 2147483647. The id stays text and is not
  // converted, so its numeric range is not checked here.
  if (id.empty() || id.size() > 10 || !AllOf(id, [](char c) { return engine::IsAsciiDigit(c); }))
    return std::nullopt;
  if (LanguageProblem(language) || TagProblem(tag)) return std::nullopt;
  return MarkerName{std::string(stem.substr(0, second)), std::string(tag)};
}

std::vector<std::string> StoredTagsOf(const std::vector<std::string>& names,
                                      std::string_view originFileName) {
  std::vector<std::string> tags;
  for (const std::string& name : names) {
    auto marker = ParseMarkerName(name);
    if (marker && marker->originFileName == originFileName) tags.push_back(std::move(marker->tag));
  }
  return tags;
}

bool IsContentFileOf(std::string_view fileName, std::string_view originFileName) {
  if (originFileName.empty() || !fileName.starts_with(originFileName)) return false;
  const std::string_view rest = fileName.substr(originFileName.size());
  return rest.size() > 1 && rest[0] == '.' && !ExtensionProblem(rest.substr(1));
}

}  // namespace Lumora::Util::Patcher
