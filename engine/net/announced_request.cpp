#include "engine/net/announced_request.hpp"

#include "engine/core/run_context.hpp"

namespace engine {
namespace {

// The run's requests that are announced and not yet ended.
struct AnnouncedCount {
  std::size_t pending = 0;
};

std::size_t& Count() { return RunState<AnnouncedCount>().pending; }

}  // namespace

AnnouncedRequest::AnnouncedRequest() { ++Count(); }

AnnouncedRequest::~AnnouncedRequest() {
  // An announcement outlives its run only if a run ends out of order; it never makes the
  // next run's count wrap around.
  if (std::size_t& count = Count(); count > 0) --count;
}

std::size_t AnnouncedRequest::Pending() { return Count(); }

}  // namespace engine
