/*
 * Finds asset files below one root folder and loads them as shared objects by extensionless path.
 * Load() asks the run's cache first; on a miss, FindFile() tries the extensions of that kind and
 * the loader builds the object. LoadAll() lists a folder and sends each name through Load(), so
 * both share the same cached objects. The root is settled on first use, and changing it empties
 * the cache.
 */
#include "engine/resources/resources.hpp"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/core/log.hpp"
#include "engine/core/run_context.hpp"
#include "engine/resources/prefabs.hpp"
#include "engine/resources/wav_file.hpp"

namespace engine {
namespace fs = std::filesystem;
namespace {

// Each kind has its own map, so a sprite and a sound may share a path. The transparent comparison
// lets a string_view be looked up without building a string.
struct Cache {
  std::map<std::string, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
  std::map<std::string, std::shared_ptr<VideoClip>, std::less<>> videos;
  std::map<std::string, std::shared_ptr<TextAsset>, std::less<>> texts;
};

// The run's assets folder (empty: not looked for yet) and what it has loaded from it.
struct ResourcesState {
  fs::path root;
  Cache cache;
};

Cache& TheCache() { return RunState<ResourcesState>().cache; }
fs::path& RootSetting() { return RunState<ResourcesState>().root; }

// Tries the environment variable first, taken as it is without checking the folder, then the
// folders from the program upwards, then the working directory. For /usr/bin/demo the walk tries
// /usr/bin/assets, /usr/bin/share/demo/assets, /usr/assets and then /usr/share/demo/assets.
fs::path FindDefaultRoot() {
  if (const char* env = std::getenv("MARULO_ASSETS"); env && *env) return env;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Installed, the program is PREFIX/bin/NAME and its assets PREFIX/share/NAME/assets; in a
  // build tree the assets lie beside or above the build folder.
  const fs::path installed = fs::path("share") / exe.filename() / "assets";
  // If the program's own link could not be read, ec is set and the walk is skipped.
  for (fs::path dir = exe.parent_path(); !ec && !dir.empty(); dir = dir.parent_path()) {
    // A folder that is not there is an answer, not an error that ends the walk.
    std::error_code missing;
    if (fs::is_directory(dir / "assets", missing)) return dir / "assets";
    if (fs::is_directory(dir / installed, missing)) return dir / installed;
    // The root folder is its own parent, so without this stop the walk would never end.
    if (dir == dir.root_path()) break;
  }
  return fs::current_path() / "assets";
}

const std::vector<std::string> kSpriteExt = {".png"};
const std::vector<std::string> kAudioExt = {".wav"};
const std::vector<std::string> kVideoExt = {".mp4", ".webm", ".mkv"};
const std::vector<std::string> kTextExt = {".txt", ".json", ".bytes", ".csv"};
const std::vector<std::string> kNoExt = {};

// A resource path names a file below the root; anything that could climb out of it
// ("..", an absolute path) names nothing.
bool IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  // Whole segments are compared: "ui/../x" is refused at its second segment, while "ui/a..b"
  // passes. The <= lets a trailing slash end in one empty segment, which is harmless.
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// The order of the extensions is the priority: with both intro.mp4 and intro.webm present, "intro"
// as a video means the .mp4. The path comes without its extension, so "a.png" would look for
// a.png.png.
std::optional<fs::path> FindFile(std::string_view path, const std::vector<std::string>& exts) {
  if (!IsSafePath(path)) return std::nullopt;
  std::error_code ec;
  for (const auto& ext : exts) {
    fs::path candidate = Resources::root() / (std::string(path) + ext);
    if (fs::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

// Reads just the first 24 bytes: the signature, then the header chunk, whose width starts at byte
// 16 and height at byte 20. Damage further into the file goes unnoticed here.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature, kSignature + 8, header)) return std::nullopt;
  // PNG stores numbers with the highest byte first: 0, 0, 1, 64 gives 256 + 64 = 320.
  auto be32 = [&](int at) {
    return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return std::pair{be32(16), be32(20)};
}

template <typename T, typename Make>
std::shared_ptr<T> Cached(std::map<std::string, std::shared_ptr<T>, std::less<>>& map,
                          std::string_view path, Make make) {
  if (auto it = map.find(path); it != map.end()) return it->second;
  std::shared_ptr<T> made = make();
  // Failures are not remembered, so a missing file is looked for again at the next call and found
  // if it has appeared since. A successful load stays as it was until the cache is cleared.
  if (made) map.emplace(std::string(path), made);
  return made;
}

template <typename T>
std::vector<std::shared_ptr<T>> LoadFolder(std::string_view folder,
                                           const std::vector<std::string>& exts) {
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path dir = Resources::root() / std::string(folder);
  // An empty folder name is refused too, so the root itself cannot be listed.
  if (!IsSafePath(folder) || !fs::is_directory(dir, ec)) return {};
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (std::find(exts.begin(), exts.end(), ext) == exts.end()) continue;
    names.push_back(entry.path().stem().string());
  }
  // Directory order is unspecified, so sorting makes the result repeatable, and unique() needs
  // equal names side by side. Files a.txt and a.json both give "a", which is loaded once, as the
  // .txt.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  std::vector<std::shared_ptr<T>> out;
  std::string prefix(folder);
  // Adding the slash only when absent gives "ui" and "ui/" the same cache keys. A doubled slash
  // would cache the same file a second time.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  for (const auto& name : names)
    if (auto r = Resources::Load<T>(prefix + name)) out.push_back(r);
  return out;
}

}  // namespace

std::shared_ptr<const PcmClip> AudioClip::Samples() const {
  // Concurrent first callers wait for a single decode. A failed read also uses up the one attempt,
  // so this clip then keeps answering null.
  std::call_once(decoded_, [this] {
    if (auto pcm = ReadWav(file)) samples_ = std::make_shared<const PcmClip>(std::move(*pcm.value));
  });
  return samples_;
}

fs::path Resources::DefaultRoot() { return FindDefaultRoot(); }

void Resources::SetRoot(fs::path root) {
  RootSetting() = std::move(root);
  // Cached entries are keyed by path below the root, so old ones would otherwise answer for files
  // of the new folder.
  ClearCache();
}

const fs::path& Resources::root() {
  // An empty root means undecided, so SetRoot() with an empty path brings the default search back.
  if (RootSetting().empty()) RootSetting() = FindDefaultRoot();
  return RootSetting();
}

// Only the cache's share of ownership ends; objects callers still hold stay alive, and a later
// load makes a separate object.
void Resources::ClearCache() { TheCache() = {}; }

const std::vector<std::string>& Resources::ExtensionsOf(std::string_view kind) {
  if (kind == "sprite") return kSpriteExt;
  if (kind == "audio") return kAudioExt;
  if (kind == "video") return kVideoExt;
  if (kind == "text") return kTextExt;
  return kNoExt;
}

// Looks for presence only: a .png with a broken header answers true here, though loading it gives
// nullptr.
bool Resources::Exists(std::string_view path) {
  if (Prefabs::Exists(path)) return true;
  for (const auto* exts : {&kSpriteExt, &kAudioExt, &kVideoExt, &kTextExt})
    if (FindFile(path, *exts)) return true;
  return false;
}

template <>
std::shared_ptr<Sprite> Resources::Load<Sprite>(std::string_view path) {
  return Cached(TheCache().sprites, path, [&]() -> std::shared_ptr<Sprite> {
    auto file = FindFile(path, kSpriteExt);
    if (!file) return nullptr;
    // The size comes from the header alone; no pixels are decoded at this point.
    auto size = PngSize(*file);
    if (!size) {
      Log::Warning("picture is not a readable PNG: " + file->string());
      return nullptr;
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(path);
    sprite->file = *file;
    sprite->width = size->first;
    sprite->height = size->second;
    return sprite;
  });
}

template <>
std::shared_ptr<AudioClip> Resources::Load<AudioClip>(std::string_view path) {
  return Cached(TheCache().clips, path, [&]() -> std::shared_ptr<AudioClip> {
    auto file = FindFile(path, kAudioExt);
    if (!file) return nullptr;
    auto length = ReadWavLength(*file);  // logs what is wrong with a bad file
    if (!length) return nullptr;
    auto clip = std::make_shared<AudioClip>();
    clip->path = std::string(path);
    clip->file = *file;
    clip->length = *length.value;
    return clip;
  });
}

template <>
std::shared_ptr<VideoClip> Resources::Load<VideoClip>(std::string_view path) {
  // The contents are not looked at, so a damaged video still yields a clip.
  return Cached(TheCache().videos, path, [&]() -> std::shared_ptr<VideoClip> {
    auto file = FindFile(path, kVideoExt);
    if (!file) return nullptr;
    auto video = std::make_shared<VideoClip>();
    video->path = std::string(path);
    video->file = *file;
    return video;
  });
}

template <>
std::shared_ptr<TextAsset> Resources::Load<TextAsset>(std::string_view path) {
  return Cached(TheCache().texts, path, [&]() -> std::shared_ptr<TextAsset> {
    auto file = FindFile(path, kTextExt);
    if (!file) return nullptr;
    // Binary mode keeps the bytes, line endings included, as they are in the file.
    std::ifstream in(*file, std::ios::binary);
    std::ostringstream text;
    // An empty file copies nothing and still gives an asset, with empty text rather than nullptr.
    text << in.rdbuf();
    auto asset = std::make_shared<TextAsset>();
    asset->path = std::string(path);
    asset->text = text.str();
    return asset;
  });
}

template <>
std::vector<std::shared_ptr<Sprite>> Resources::LoadAll<Sprite>(std::string_view folder) {
  return LoadFolder<Sprite>(folder, kSpriteExt);
}
template <>
std::vector<std::shared_ptr<AudioClip>> Resources::LoadAll<AudioClip>(std::string_view folder) {
  return LoadFolder<AudioClip>(folder, kAudioExt);
}
template <>
std::vector<std::shared_ptr<TextAsset>> Resources::LoadAll<TextAsset>(std::string_view folder) {
  return LoadFolder<TextAsset>(folder, kTextExt);
}

}  // namespace engine
