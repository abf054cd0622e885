/*
 * Keeps finished pictures as PNG files in one folder, with the file names as the only index:
 * listing and saving read the folder afresh and order pages by the number in the name. Save
 * encodes first, clears leftovers, writes the new page and only then removes pages over the limit,
 * so a failed encode or write costs no old page. CopyToPictures accepts only a path that fits the
 * naming pattern and lies directly in the album folder.
 */
#include "game/album/album_store.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/core/log.hpp"
#include "engine/platform/platform.hpp"
#include "engine/prefs/durable_file.hpp"
#include "engine/resources/png_codec.hpp"

using engine::Log;
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPrefix = "pizza-";
constexpr std::string_view kSuffix = ".png";
constexpr int kNumberDigits = 6;

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The page number of a file the store named, or none for anything else.
std::optional<long> PageNumber(const fs::path& file) {
  const std::string name = file.filename().string();
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return std::nullopt;
  // What remains of "pizza-000042-<date>-<time>.png" is 22 characters: six digits, a dash at 6,
  // eight digits, a dash at 15 and six digits.
  std::string_view rest(name);
  rest.remove_prefix(kPrefix.size());
  rest.remove_suffix(kSuffix.size());
  // <number>-<YYYYMMDD>-<HHMMSS>
  if (rest.size() != kNumberDigits + 1 + 8 + 1 + 6 || rest[kNumberDigits] != '-' ||
      rest[kNumberDigits + 9] != '-')
    return std::nullopt;
  if (!AllDigits(rest.substr(0, kNumberDigits)) || !AllDigits(rest.substr(kNumberDigits + 1, 8)) ||
      !AllDigits(rest.substr(kNumberDigits + 10, 6)))
    return std::nullopt;
  long number = 0;
  // The six characters are known to be digits and fit a long, so the result needs no check;
  // "000042" gives 42.
  std::from_chars(rest.data(), rest.data() + kNumberDigits, number);
  return number;
}

struct Page {
  long number;
  fs::path file;
};

std::vector<Page> Pages() {
  std::vector<Page> pages;
  std::error_code ec;
  fs::directory_iterator it(AlbumStore::Folder(), ec);
  // A folder that does not exist yet, as before the first save, counts as an empty album.
  if (ec) return pages;
  for (const fs::directory_entry& entry : it) {
    if (!entry.is_regular_file(ec)) continue;
    if (auto number = PageNumber(entry.path())) pages.push_back({*number, entry.path()});
  }
  // Ordering by number rather than by the time in the name keeps the order right when the system
  // clock is set back.
  std::sort(pages.begin(), pages.end(),
            [](const Page& a, const Page& b) { return a.number > b.number; });
  return pages;
}

std::string Stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // Fills a struct of its own instead of the static one that localtime shares between callers.
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

std::string Numbered(long number) {
  // Zeros pad the number to the fixed width PageNumber insists on: 42 becomes "000042".
  std::string digits = std::to_string(number % 1000000);
  return std::string(static_cast<std::size_t>(kNumberDigits) - digits.size(), '0') + digits;
}

// Temporary files a save cut short (the game killed mid-write) are of no use to anyone.
void RemoveLeftovers() {
  std::error_code ec;
  fs::directory_iterator it(AlbumStore::Folder(), ec);
  if (ec) return;
  // Gathered first and removed afterwards, since whether a directory iterator notices files
  // removed during the walk is unspecified.
  std::vector<fs::path> leftovers;
  for (const fs::directory_entry& entry : it) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(kPrefix) && name.ends_with(".png.tmp")) leftovers.push_back(entry.path());
  }
  for (const fs::path& file : leftovers) fs::remove(file, ec);
}

}  // namespace

fs::path AlbumStore::Folder() { return engine::Platform::dataFolder() / "album"; }

engine::Outcome<fs::path> AlbumStore::Save(const engine::RgbaPicture& picture) {
  using Result = engine::Outcome<fs::path>;
  auto bytes = engine::EncodePng(picture);
  if (!bytes) return Result::Failed(bytes.error);
  RemoveLeftovers();
  std::vector<Page> pages = Pages();
  // One above the highest number present, so gaps left by removed pages are not filled.
  const long number = pages.empty() ? 1 : pages.front().number + 1;
  const fs::path file =
      Folder() / (std::string(kPrefix) + Numbered(number) + "-" + Stamp() + std::string(kSuffix));
  if (engine::Done written = engine::WriteFileDurably(file, *bytes.value); !written)
    return Result::Failed("cannot keep the pizza in the album: " + written.error);
  pages.insert(pages.begin(), Page{number, file});
  std::error_code ec;
  // The list was read before the write, so the new page was added by hand to count towards the
  // limit: with 60 old pages there are now 61, and index 60, the oldest, goes.
  for (std::size_t k = kMostKept; k < pages.size(); ++k) {
    // remove() also answers false when the file is already gone, but without an error, and that
    // deserves no warning. A page that cannot be removed does not fail the save.
    if (!fs::remove(pages[k].file, ec) && ec)
      Log::Warning("album: cannot let the old page " + pages[k].file.string() +
                   " go: " + ec.message());
  }
  return {file, {}};
}

std::vector<fs::path> AlbumStore::List() {
  std::vector<fs::path> files;
  for (const Page& page : Pages()) files.push_back(page.file);
  return files;
}

fs::path AlbumStore::PicturesFolder() {
  // A variable set to nothing is treated like one not set.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures && *pictures)
    return pictures;
  if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / "Pictures";
  return {};
}

engine::Outcome<fs::path> AlbumStore::CopyToPictures(const fs::path& page) {
  using Result = engine::Outcome<fs::path>;
  // The folder is compared as written, so the path must be spelled the way List() returns it; a
  // detour through ".." is refused even if it leads to the same place.
  if (!PageNumber(page) || page.parent_path() != Folder())
    return Result::Failed("not a page of the album: " + page.string());
  const fs::path folder = PicturesFolder();
  if (folder.empty()) return Result::Failed("there is no pictures folder (HOME is not set)");
  engine::FileRead read = engine::ReadWholeFile(page);
  if (read.status != engine::FileRead::Status::Read)
    return Result::Failed("cannot read the album page " + page.string() + ": " + read.error);
  // The name comes from the page's own, so copying a page twice aims at the same file.
  const fs::path target = folder / ("Marulo " + page.filename().string());
  if (engine::Done written = engine::WriteFileDurably(target, read.bytes); !written)
    return Result::Failed("cannot copy the pizza to " + folder.string() + ": " + written.error);
  return {target, {}};
}
