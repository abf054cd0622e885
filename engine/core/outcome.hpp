#pragma once
// The two shapes in which operations that can fail answer: a value or the reason there is
// none, and for operations that produce nothing, done or the reason it was not. Neither can
// be dropped unread: a caller handles the failure, logs it, or says in a comment why it may
// go unread (`if (!done) { ... }` with the reason).
#include <optional>
#include <string>
#include <utility>

namespace engine {

template <typename T>
struct [[nodiscard]] Outcome {
  std::optional<T> value;  // set when the operation succeeded
  std::string error;       // why not, for a log line, when value is empty

  [[nodiscard]] explicit operator bool() const { return value.has_value(); }
  // An outcome with no value and `why` as its reason.
  [[nodiscard]] static Outcome Failed(std::string why) { return {std::nullopt, std::move(why)}; }
};

struct [[nodiscard]] Done {
  bool ok = false;
  std::string error;  // why not, for a log line, when ok is false

  [[nodiscard]] explicit operator bool() const { return ok; }
  // A finished operation.
  [[nodiscard]] static Done Success() { return {true, {}}; }
  // An operation that did not finish, with `why` as its reason.
  [[nodiscard]] static Done Failed(std::string why) { return {false, std::move(why)}; }
};

}  // namespace engine
