#pragma once
// An answer written to a file as it arrives. The file is made anew when the sink is made
// (whatever is in the way, a file or a link, is removed first and the new one is made
// exclusively, so the bytes never land elsewhere) and is removed again when the request
// fails or is aborted. A kept file is closed but not flushed to disk: that takes time the
// frame does not have, so the caller flushes it off the main thread (CommitFileDurably).
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/core/outcome.hpp"
#include "engine/net/body_sink.hpp"

namespace engine {

class FileSink final : public BodySink {
 public:
  [[nodiscard]] static Outcome<std::unique_ptr<FileSink>> Create(std::filesystem::path file);
  // A file that was not kept is removed.
  ~FileSink() override;
  FileSink(const FileSink&) = delete;
  FileSink& operator=(const FileSink&) = delete;

  [[nodiscard]] Done Take(std::string_view bytes) override;
  [[nodiscard]] Done End(bool keep) override;

 private:
  FileSink(std::filesystem::path file, int fd) : file_(std::move(file)), fd_(fd) {}
  void Drop();

  enum class State { Open, Kept, Dropped };
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::Open;
};

}  // namespace engine
