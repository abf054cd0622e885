/*
 * Opens a regular file, keeps its descriptor and size together, and hands the descriptor to an
 * HTTP answer. The descriptor has one owner at a time: the object, then the answer that took it,
 * with -1 marking an object that owns nothing. A garbled answer is filled piece by piece through
 * one callback and released through another.
 */
#include "tools/content-server/file_answer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace content_server {
namespace {

struct GarbledFile {
  int fd;
  std::uint64_t half;
};

ssize_t ReadGarbled(void* cls, std::uint64_t position, char* buffer, std::size_t most) {
  const auto& file = *static_cast<GarbledFile*>(cls);
  if (position < file.half) {
    // A read stops at the seam even when the buffer has room. For a 1001-byte file half is 500 and
    // the declared length 515: positions 0 to 499 come from the file, 500 to 514 from the tail.
    const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(most, file.half - position));
    const ssize_t read = ::pread(file.fd, buffer, n, static_cast<off_t>(position));
    return read > 0 ? read : MHD_CONTENT_READER_END_WITH_ERROR;
  }
  const std::uint64_t into = position - file.half;
  if (into >= kGarbageTail.size()) return MHD_CONTENT_READER_END_OF_STREAM;
  const std::size_t n = std::min<std::size_t>(most, kGarbageTail.size() - into);
  std::memcpy(buffer, kGarbageTail.data() + into, n);
  return static_cast<ssize_t>(n);
}

void FreeGarbled(void* cls) {
  auto* file = static_cast<GarbledFile*>(cls);
  ::close(file->fd);
  delete file;
}

}  // namespace

engine::Outcome<OpenFile> OpenFile::Open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return engine::Outcome<OpenFile>::Failed(std::strerror(errno));
  struct stat facts {};
  // A directory opens with O_RDONLY too, so the type is checked on the descriptor.
  if (::fstat(fd, &facts) != 0 || !S_ISREG(facts.st_mode)) {
    ::close(fd);
    return engine::Outcome<OpenFile>::Failed("not a regular file");
  }
  return {OpenFile(fd, static_cast<std::uint64_t>(facts.st_size)), {}};
}

OpenFile::OpenFile(OpenFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), size_(other.size_) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    size_ = other.size_;
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (fd_ >= 0) ::close(fd_);
}

std::string OpenFile::ReadStart(std::size_t most) const {
  std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(most, size_)), '\0');
  std::size_t got = 0;
  // pread may give less than asked, so this repeats until the buffer is full or the file ends
  // early.
  while (got < bytes.size()) {
    const ssize_t n = ::pread(fd_, bytes.data() + got, bytes.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

MHD_Response* OpenFile::TakeIntoAnswer() {
  // The library closes the file when the answer is done with; an answer it could not make
  // leaves the file to us.
  MHD_Response* answer = MHD_create_response_from_fd64(size_, fd_);
  if (answer) fd_ = -1;
  return answer;
}

MHD_Response* OpenFile::TakeIntoGarbledAnswer() {
  const std::uint64_t half = size_ / 2;
  auto* file = new GarbledFile{fd_, half};
  MHD_Response* answer = MHD_create_response_from_callback(half + kGarbageTail.size(), 64 * 1024,
                                                           &ReadGarbled, file, &FreeGarbled);
  if (!answer) FreeGarbled(file);
  // Given up on both paths: the answer owns the descriptor now, or FreeGarbled has just closed it
  // and a second close could hit another file.
  fd_ = -1;
  return answer;
}

}  // namespace content_server
