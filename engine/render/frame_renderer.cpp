#include "engine/render/frame_renderer.hpp"

#include <algorithm>
#include <vector>

namespace engine {
namespace {
// Every live renderer, oldest first: renderers may end in any order, and the newest one
// left is the one in use.
std::vector<FrameRenderer*>& Live() {
  static std::vector<FrameRenderer*> live;
  return live;
}
}  // namespace

FrameRenderer* FrameRenderer::Current() { return Live().empty() ? nullptr : Live().back(); }

FrameRenderer::FrameRenderer() { Live().push_back(this); }

FrameRenderer::~FrameRenderer() { std::erase(Live(), this); }

}  // namespace engine
