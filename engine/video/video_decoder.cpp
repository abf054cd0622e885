/*
 * Keeps the one factory a backend installs and makes decoders from it, under a mutex so that both
 * may happen on different threads.
 */
#include "engine/video/video_decoder.hpp"

#include <mutex>

namespace engine {
namespace {

struct Registry {
  std::mutex mutex;
  VideoDecoders::Factory factory;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void VideoDecoders::SetFactory(Factory factory) {
  auto& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.factory = std::move(factory);
}

std::unique_ptr<VideoDecoder> VideoDecoders::Make() {
  Factory factory;
  {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    factory = r.factory;
  }
  // Called on a copy after unlocking, so a factory may itself use the registry without deadlock.
  return factory ? factory() : nullptr;
}

}  // namespace engine
