/*
 * Writes bytes to a new file that survives only if its owner says so. Create opens the descriptor,
 * Take appends through it and End settles the outcome. Take, End and Drop share state_: once it
 * leaves Open, further bytes are refused and Drop does nothing, so the destructor can call it
 * whatever went before.
 */
#include "engine/net/file_sink.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <utility>

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::generic_category().message(error); }

}  // namespace

Outcome<std::unique_ptr<FileSink>> FileSink::Create(std::filesystem::path file) {
  using Result = Outcome<std::unique_ptr<FileSink>>;
  if (::unlink(file.c_str()) != 0 && errno != ENOENT)
    return Result::Failed("cannot remove '" + file.string() +
                          "', which is in the way: " + ErrnoText(errno));
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0) return Result::Failed("cannot create '" + file.string() + "': " + ErrnoText(errno));
  return {std::unique_ptr<FileSink>(new FileSink(std::move(file), fd)), {}};
}

FileSink::~FileSink() { Drop(); }

Done FileSink::Take(std::string_view bytes) {
  if (state_ != State::Open) return Done::Failed("'" + file_.string() + "' is no longer open");
  // One write may take only part: if 4 of 10 bytes go out, the next pass offers the other 6.
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return Done::Failed("cannot write '" + file_.string() + "': " + ErrnoText(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return Done::Success();
}

Done FileSink::End(bool keep) {
  if (state_ != State::Open) return Done::Failed("'" + file_.string() + "' was already ended");
  if (!keep) {
    Drop();
    return Done::Success();
  }
  // fd_ turns -1 before the result is known, so the Drop below unlinks without closing the same
  // number twice.
  const int closed = ::close(std::exchange(fd_, -1));
  if (closed != 0) {
    // Saved first, since the calls in Drop can overwrite errno.
    const int error = errno;
    Drop();
    return Done::Failed("cannot close '" + file_.string() + "': " + ErrnoText(error));
  }
  state_ = State::Kept;
  return Done::Success();
}

// Removes the file once, and only while it is ours: a kept file belongs to the caller.
void FileSink::Drop() {
  if (state_ != State::Open) return;
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  ::unlink(file_.c_str());
  state_ = State::Dropped;
}

}  // namespace engine
