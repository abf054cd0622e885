#pragma once
// Where an answer's bytes go when they are not kept in memory: handed over as they arrive,
// so an answer of any size costs no more memory than one network read.
//
//   auto request = HttpRequest::GetInto(url, std::make_unique<MySink>(), maxBytes);
//
// Both calls come on the main thread, from inside the HTTP client's poll. An exception
// thrown by either is caught by the client and ends the transfer as failed, with the
// exception's text as the reason.
#include <string_view>

#include "engine/core/outcome.hpp"

namespace engine {

class BodySink {
 public:
  virtual ~BodySink() = default;

  // The next bytes of the answer. A failure ends the transfer at once with its reason.
  [[nodiscard]] virtual Done Take(std::string_view bytes) = 0;
  // Called once when the request ends. `keep` is false when the transfer failed or was
  // aborted: the sink then drops what it took. A failure to keep fails the request.
  [[nodiscard]] virtual Done End(bool keep) = 0;
};

}  // namespace engine
