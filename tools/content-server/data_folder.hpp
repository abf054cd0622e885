#pragma once
// The server's folder of files: version files, content lists, content files, event-popup
// pictures and document pages. A request path only ever reaches a regular file inside it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace content_server {

struct DataFile {
  std::filesystem::path path;
  std::string contentType;
};

class DataFolder {
 public:
  // Fails (throws std::runtime_error) when the folder does not exist.
  explicit DataFolder(const std::filesystem::path& root);

  [[nodiscard]] const std::filesystem::path& root() const { return root_; }

  // "/list/x.json" is list/x.json; a last segment without an extension may also name a
  // ".json" or ".html" file ("/version/app_phone", "/docs/privacy"). Nothing for paths
  // with "..", files outside the folder (through links too) and anything not a file.
  [[nodiscard]] std::optional<DataFile> Find(std::string_view urlPath) const;

  // The file's bytes; JSON files have "{server}" replaced by `serverUrl`, so the committed
  // files can name the server whatever port it listens on. For the files the server sends
  // rewritten (IsRewritten); every other file is sent from disk as it is.
  [[nodiscard]] std::string Read(const DataFile& file, const std::string& serverUrl) const;

 private:
  std::filesystem::path root_;  // canonical
};

[[nodiscard]] std::string ContentTypeFor(const std::filesystem::path& file);

// The largest JSON file read whole to have "{server}" replaced; a larger one is sent from
// disk as it is, so no request makes the server hold a large file in memory.
inline constexpr std::uintmax_t kLargestRewrittenFile = 1024 * 1024;

// Whether a file of `size` bytes is sent through Read: a JSON file of up to
// kLargestRewrittenFile.
[[nodiscard]] bool IsRewritten(const DataFile& file, std::uintmax_t size);

}  // namespace content_server
