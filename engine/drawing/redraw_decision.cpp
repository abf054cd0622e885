/*
 * Compares a frame's draw list with a stored copy of the one last accepted for drawing. Commands
 * are compared first; only if they all match are the files and pixel versions behind the picture
 * quads checked, by position, against the stored ones. Any difference replaces the whole stored
 * state.
 */
#include "engine/drawing/redraw_decision.hpp"

#include <algorithm>

namespace engine {
namespace {

// Compares the picture by address only; ShouldRedraw checks what lies behind it.
bool SameQuad(const DrawQuad& a, const DrawQuad& b) {
  return a.sprite == b.sprite && a.pixels == b.pixels && a.pixelsId == b.pixelsId &&
         a.corners == b.corners && a.uv == b.uv && a.color == b.color;
}

bool SameText(const DrawText& a, const DrawText& b) {
  return a.text == b.text && a.corners == b.corners && a.pixelSize == b.pixelSize &&
         a.scale == b.scale && a.color == b.color && a.alignment == b.alignment &&
         a.bold == b.bold && a.minPixelSize == b.minPixelSize;
}

bool SameMesh(const DrawMesh& a, const DrawMesh& b) {
  return a.texture == b.texture && a.vertices == b.vertices;
}

// The kinds must match first: std::get throws when the variant holds another alternative.
bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
  if (a.index() != b.index()) return false;
  if (const auto* quad = std::get_if<DrawQuad>(&a)) return SameQuad(*quad, std::get<DrawQuad>(b));
  if (const auto* mesh = std::get_if<DrawMesh>(&a)) return SameMesh(*mesh, std::get<DrawMesh>(b));
  return SameText(std::get<DrawText>(a), std::get<DrawText>(b));
}

const DrawQuad* AsQuad(const DrawCommand& command) { return std::get_if<DrawQuad>(&command); }

}  // namespace

bool RedrawDecision::ShouldRedraw(const DrawList& list) {
  // Given both ends of both ranges, std::equal answers false for lists of different length.
  const bool same = valid_ && list.background == shown_.background &&
                    std::equal(list.commands.begin(), list.commands.end(), shown_.commands.begin(),
                               shown_.commands.end(), SameCommand);
  if (same) {
    // Same quads, so as many pictures and pixel sources in the same order.
    std::size_t file = 0, version = 0;
    bool contentSame = true;
    for (const DrawCommand& command : list.commands) {
      const DrawQuad* quad = AsQuad(command);
      if (!quad) continue;
      // The position advances only for quads with a sprite, just as shownFiles_ was filled.
      if (quad->sprite) contentSame = contentSame && quad->sprite->file == shownFiles_[file++];
      if (quad->pixels)
        contentSame = contentSame && quad->pixels->PixelVersion() == shownPixelVersions_[version++];
    }
    if (contentSame) return false;
  }
  valid_ = true;
  // The copy holds plain pointers, which later calls compare but never follow; names and versions
  // are therefore saved separately below.
  shown_ = list;
  shownFiles_.clear();
  shownPixelVersions_.clear();
  for (const DrawCommand& command : list.commands) {
    const DrawQuad* quad = AsQuad(command);
    if (quad && quad->sprite) shownFiles_.push_back(quad->sprite->file.string());
    if (quad && quad->pixels) shownPixelVersions_.push_back(quad->pixels->PixelVersion());
  }
  return true;
}

}  // namespace engine
