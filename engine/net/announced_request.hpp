#pragma once
// A request a routine is about to start once something else is ready (its body on disk, a
// free slot): while one is held, tools that wait for the network to go quiet count the
// request as under way, so they never take the gap before it for the end.
//
//   std::optional<AnnouncedRequest> announced{std::in_place};
//   co_await Until([&] { return bodyIsOnDisk(); });
//   auto request = HttpRequest::Post(url, headers, body);
//   announced.reset();  // the request itself is now in flight
#include <cstddef>

namespace engine {

class AnnouncedRequest {
 public:
  AnnouncedRequest();
  ~AnnouncedRequest();
  AnnouncedRequest(const AnnouncedRequest&) = delete;
  AnnouncedRequest& operator=(const AnnouncedRequest&) = delete;

  // Announcements alive now, on the main thread.
  [[nodiscard]] static std::size_t Pending();
};

}  // namespace engine
