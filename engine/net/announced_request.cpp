/*
 * Keeps one process-wide count of live announcements: the constructor raises it, the destructor
 * lowers it and Pending reads it.
 */
#include "engine/net/announced_request.hpp"

namespace engine {
namespace {

std::size_t& Count() {
  static std::size_t count = 0;
  return count;
}

}  // namespace

AnnouncedRequest::AnnouncedRequest() { ++Count(); }

AnnouncedRequest::~AnnouncedRequest() { --Count(); }

std::size_t AnnouncedRequest::Pending() { return Count(); }

}  // namespace engine
