#pragma once
// A data file sent from disk in pieces as its client takes them, so that however large the
// file and however many clients read it at once, the server holds no copy of it. The size
// is the one the file had when it was opened (fstat), sent as Content-Length.
#include <microhttpd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/outcome.hpp"

namespace content_server {

// The bytes a garbled answer ends with, after the first half of the true body.
inline constexpr std::string_view kGarbageTail("\xff\xfe\0<garbage>\x1b}{", 15);

// An open file and its size; closes the file unless an answer took it.
class OpenFile {
 public:
  // The regular file at `path`, or why it cannot be read.
  [[nodiscard]] static engine::Outcome<OpenFile> Open(const std::filesystem::path& path);
  OpenFile(OpenFile&& other) noexcept;
  OpenFile& operator=(OpenFile&& other) noexcept;
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile();

  [[nodiscard]] std::uint64_t size() const { return size_; }
  // The file's first `most` bytes (fewer when it is shorter), read into memory.
  [[nodiscard]] std::string ReadStart(std::size_t most) const;

  // An answer of the whole file; the answer owns the file from now on. Null when the HTTP
  // library has no memory for it.
  [[nodiscard]] MHD_Response* TakeIntoAnswer();
  // An answer of the file's first half followed by kGarbageTail, declared at that length.
  [[nodiscard]] MHD_Response* TakeIntoGarbledAnswer();

 private:
  OpenFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

  int fd_ = -1;
  std::uint64_t size_ = 0;
};

}  // namespace content_server
