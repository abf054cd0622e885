#include "engine/render/frame_renderer.hpp"

#include <algorithm>
#include <vector>

#include "engine/core/run_context.hpp"

namespace engine {
namespace {
// Every live renderer of the run, oldest first: renderers may end in any order, and the
// newest one left is the one in use.
struct LiveRenderers {
  std::vector<FrameRenderer*> live;
};

std::vector<FrameRenderer*>& Live() { return RunState<LiveRenderers>().live; }
}  // namespace

FrameRenderer* FrameRenderer::Current() { return Live().empty() ? nullptr : Live().back(); }

FrameRenderer::FrameRenderer() { Live().push_back(this); }

FrameRenderer::~FrameRenderer() { std::erase(Live(), this); }

}  // namespace engine
