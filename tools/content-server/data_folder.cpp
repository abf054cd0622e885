#include "tools/content-server/data_folder.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace content_server {
namespace fs = std::filesystem;
namespace {

// The path's segments, or nothing when one of them could step out of the folder.
std::optional<fs::path> RelativePath(std::string_view urlPath) {
  // Empty and "." segments are skipped, so "/list//x.json" gives list/x.json, while "/" gives
  // nothing.
  fs::path relative;
  std::size_t start = 0;
  // After the last segment start becomes size + 1, which ends the loop.
  while (start <= urlPath.size()) {
    std::size_t end = urlPath.find('/', start);
    if (end == std::string_view::npos) end = urlPath.size();
    const std::string_view segment = urlPath.substr(start, end - start);
    start = end + 1;
    if (segment.empty() || segment == ".") continue;
    // The explicit length 3 keeps the NUL in the set; a plain literal would end at it and lose the
    // colon too.
    if (segment == ".." ||
        segment.find_first_of(std::string_view("\\\0:", 3)) != std::string_view::npos) {
      return std::nullopt;
    }
    relative /= std::string(segment);
  }
  if (relative.empty()) return std::nullopt;
  return relative;
}

// Compares whole path components, so /database is not inside /data. The root itself does not count
// as inside.
bool IsInside(const fs::path& root, const fs::path& candidate) {
  auto [rootEnd, candidateIt] =
      std::mismatch(root.begin(), root.end(), candidate.begin(), candidate.end());
  return rootEnd == root.end() && candidateIt != candidate.end();
}

}  // namespace

DataFolder::DataFolder(const fs::path& root) {
  std::error_code error;
  // The root must be canonical because Find() compares it with canonical candidates; a link left
  // in it would make every file look outside.
  root_ = fs::canonical(root, error);
  if (error || !fs::is_directory(root_)) {
    throw std::runtime_error("no data folder at " + root.string());
  }
}

std::optional<DataFile> DataFolder::Find(std::string_view urlPath) const {
  const auto relative = RelativePath(urlPath);
  if (!relative) return std::nullopt;
  // The exact name is tried first, then ".json", then ".html". A folder with the exact name is
  // passed over, so a file beside it can still match.
  std::vector<fs::path> candidates{root_ / *relative};
  if (!relative->has_extension()) {
    candidates.push_back(root_ / fs::path(relative->string() + ".json"));
    candidates.push_back(root_ / fs::path(relative->string() + ".html"));
  }
  for (const fs::path& candidate : candidates) {
    std::error_code error;
    const fs::path real = fs::canonical(candidate, error);
    if (error || !IsInside(root_, real) || !fs::is_regular_file(real, error)) continue;
    return DataFile{real, ContentTypeFor(real)};
  }
  return std::nullopt;
}

std::string DataFolder::Read(const DataFile& file, const std::string& serverUrl) const {
  std::ifstream in(file.path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string text = bytes.str();
  if (file.path.extension() == ".json") {
    static constexpr std::string_view kPlaceholder = "{server}";
    // The search goes on after the inserted text, so a URL that itself held the placeholder could
    // not loop forever.
    for (std::size_t at = text.find(kPlaceholder); at != std::string::npos;
         at = text.find(kPlaceholder, at + serverUrl.size())) {
      text.replace(at, kPlaceholder.size(), serverUrl);
    }
  }
  return text;
}

bool IsRewritten(const DataFile& file, std::uintmax_t size) {
  return file.path.extension() == ".json" && size <= kLargestRewrittenFile;
}

std::string ContentTypeFor(const fs::path& file) {
  const std::string ext = file.extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".txt") return "text/plain; charset=utf-8";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".mp4") return "video/mp4";
  return "application/octet-stream";
}

}  // namespace content_server
