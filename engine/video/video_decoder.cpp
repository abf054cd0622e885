#include "engine/video/video_decoder.hpp"

#include "engine/core/run_context.hpp"

namespace engine {
namespace {

// The decoder the run's host was lent; a run without one plays no video.
struct DecoderFactory {
  VideoDecoders::Factory make;
};

}  // namespace

void VideoDecoders::SetFactory(Factory factory) {
  RunState<DecoderFactory>().make = std::move(factory);
}

std::unique_ptr<VideoDecoder> VideoDecoders::Make() {
  const Factory& make = RunState<DecoderFactory>().make;
  return make ? make() : nullptr;
}

}  // namespace engine
