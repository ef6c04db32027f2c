// What the 2D pass draws this frame: triangles in screen pixels (origin top-left),
// each with a texture (0 = plain colour), a colour and an optional rounded-plate
// shape, grouped into commands that share texture and clip rectangle. Built on the
// CPU by the UI painter and the host overlays, then handed to GL in one upload.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace fw {

struct UiVertex {
  Vector2 position;  // screen pixels
  Vector2 uv;
  Vector4 color;     // straight alpha
  // Rounded plates: the point relative to the plate's centre and the plate's half
  // size, in the plate's own (unrotated) pixels.
  Vector2 local{0, 0};
  Vector2 halfSize{0, 0};
  // x: corner radius in pixels (0: a sharp rectangle); y: edge softness in pixels;
  // z: top-to-bottom shading (0: flat).
  Vector3 style{0, 1, 0};
};

struct UiDrawCommand {
  uint32_t texture = 0;  // 0: white
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  std::optional<Rect> clip;  // screen pixels, origin top-left
};

// How a plate's edges and face look.
struct PlateStyle {
  float radius = 0;     // pixels
  float softness = 1;   // pixels over which the edge fades (1: crisp but smooth)
  float shading = 0;    // how much lighter the top is than the bottom, 0..1
};

class UiDrawList {
 public:
  // corners: lower-left, lower-right, upper-right, upper-left as seen on screen
  // (the element's own orientation); uvs in the same order.
  void AddQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Vector4 color,
               uint32_t texture = 0, const PlateStyle& style = {});
  // An axis-aligned rectangle (screen pixels, origin top-left).
  void AddRect(const Rect& rect, Vector4 color, const PlateStyle& style = {});
  void AddTexturedRect(const Rect& rect, uint32_t texture, Vector4 color);
  // Triangles inside the quad given by corners, at fractions (0,0) lower-left ..
  // (1,1) upper-right of it (a filled image's visible part).
  void AddFractionTriangles(const std::array<Vector2, 4>& corners, const std::vector<Vector2>& fractions,
                            Vector4 color, uint32_t texture, const PlateStyle& style = {});

  // Everything added until the matching PopClip is cut to rect (intersected with
  // the clip already in force).
  void PushClip(const Rect& rect);
  void PopClip();

  void Clear();
  bool Empty() const { return indices_.empty(); }
  const std::vector<UiVertex>& Vertices() const { return vertices_; }
  const std::vector<uint32_t>& Indices() const { return indices_; }
  const std::vector<UiDrawCommand>& Commands() const { return commands_; }

 private:
  void Begin(uint32_t texture);

  std::vector<UiVertex> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  std::vector<Rect> clips_;
};

}  // namespace fw
