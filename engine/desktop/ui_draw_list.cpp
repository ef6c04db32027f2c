/*
 * Collects triangles in paint order and groups them into commands for one upload. The quad and
 * rectangle calls end in AddFractionTriangles, which has Begin continue or open a command and then
 * appends vertices and indices. A command takes a copy of the innermost clip, so later pushes and
 * pops leave it alone. Clear has to come before a new frame's content, as nothing else empties the
 * buffers.
 */
#include "engine/desktop/ui_draw_list.h"

#include <algorithm>

namespace fw {

namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  // Disjoint rectangles give zero size, not a negative one: 0..10 against 20..30 gives x0 20 and
  // width 0.
  const float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

}  // namespace

void UiDrawList::Begin(uint32_t texture) {
  const std::optional<Rect> clip = clips_.empty() ? std::nullopt : std::optional<Rect>(clips_.back());
  if (!commands_.empty()) {
    UiDrawCommand& last = commands_.back();
    // Just the last command is compared: joining an earlier one would change what lies on top.
    if (last.texture == texture && last.clip == clip) return;
    if (last.indexCount == 0) {
      last.texture = texture;
      last.clip = clip;
      return;
    }
  }
  commands_.push_back({texture, static_cast<uint32_t>(indices_.size()), 0, clip});
}

void UiDrawList::AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Vector4 color,
                         uint32_t texture, const PlateStyle& style) {
  AddFractionTriangles(corners, {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}}, color, texture, style);
  // The uvs of a full quad follow its corners rather than the fractions.
  const size_t base = vertices_.size() - 6;
  const int order[6] = {0, 1, 2, 0, 2, 3};
  for (size_t i = 0; i < 6; ++i) vertices_[base + i].uv = uvs[static_cast<size_t>(order[i])];
}

void UiDrawList::AddRect(const Rect& rect, Vector4 color, const PlateStyle& style) {
  // Screen y grows downward, so the lower corners take YMax.
  AddQuad({Vector2{rect.XMin(), rect.YMax()}, Vector2{rect.XMax(), rect.YMax()}, Vector2{rect.XMax(), rect.YMin()},
           Vector2{rect.XMin(), rect.YMin()}},
          {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}}, color, 0, style);
}

void UiDrawList::AddTexturedRect(const Rect& rect, uint32_t texture, Vector4 color) {
  AddQuad({Vector2{rect.XMin(), rect.YMax()}, Vector2{rect.XMax(), rect.YMax()}, Vector2{rect.XMax(), rect.YMin()},
           Vector2{rect.XMin(), rect.YMin()}},
          {Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}, Vector2{0, 0}}, color, texture);
}

void UiDrawList::AddFractionTriangles(const std::array<Vector2, 4>& corners, const std::vector<Vector2>& fractions,
                                      Vector4 color, uint32_t texture, const PlateStyle& style) {
  if (fractions.size() < 3 || color.w <= 0) return;
  Begin(texture);
  const Vector2 origin = corners[0];
  const Vector2 ax = corners[1] - corners[0];
  const Vector2 ay = corners[3] - corners[0];
  const Vector2 half(glm::length(ax) * 0.5f, glm::length(ay) * 0.5f);
  const auto first = static_cast<uint32_t>(vertices_.size());
  for (const Vector2& f : fractions) {
    UiVertex v;
    v.position = origin + ax * f.x + ay * f.y;
    // Textures run top row first; fraction y runs upward.
    v.uv = {f.x, 1 - f.y};
    v.color = color;
    // In a 100 by 40 quad, fraction (1, 1) gives local (50, 20): zero is the centre and y points
    // to the plate's upper edge, as the shading in the shader expects.
    v.local = {(f.x - 0.5f) * 2 * half.x, (f.y - 0.5f) * 2 * half.y};
    v.halfSize = half;
    v.style = {style.radius, std::max(style.softness, 0.01f), style.shading};
    vertices_.push_back(v);
  }
  // Leftover points form no triangle: 7 fractions give 6 indices.
  const size_t count = fractions.size() / 3 * 3;
  for (uint32_t i = 0; i < count; ++i) indices_.push_back(first + i);
  commands_.back().indexCount += static_cast<uint32_t>(count);
}

void UiDrawList::PushClip(const Rect& rect) {
  // Storing the intersection keeps a nested clip inside its parent, and PopClip brings the parent
  // back unchanged.
  clips_.push_back(clips_.empty() ? rect : Intersect(clips_.back(), rect));
}

void UiDrawList::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UiDrawList::Clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
}

}  // namespace fw
