#include "engine/desktop/render_mesh.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

constexpr float kPi = 3.14159265358979f;

void Quad(RenderMesh& m, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

uint32_t Add(RenderMesh& m, Vector3 p, Vector3 n) {
  m.vertices.push_back({p, glm::normalize(n)});
  return static_cast<uint32_t>(m.vertices.size() - 1);
}

void Box(RenderMesh& m) {
  // Four vertices per face, so every face is lit flat.
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {-1.0f, 1.0f}) {
      Vector3 n(0);
      n[axis] = sign;
      const int u = (axis + 1) % 3, v = (axis + 2) % 3;
      Vector3 corner[4];
      const float us[4] = {-0.5f, 0.5f, 0.5f, -0.5f}, vs[4] = {-0.5f, -0.5f, 0.5f, 0.5f};
      for (int i = 0; i < 4; ++i) {
        corner[i][axis] = 0.5f * sign;
        corner[i][u] = us[i];
        corner[i][v] = vs[i];
      }
      uint32_t idx[4];
      for (int i = 0; i < 4; ++i) idx[i] = Add(m, corner[i], n);
      // u x v points along +axis: counter-clockwise from outside for the + face.
      if (sign > 0) Quad(m, idx[0], idx[1], idx[2], idx[3]);
      else Quad(m, idx[0], idx[3], idx[2], idx[1]);
    }
  }
}

// A flat disc at height y facing up (+1) or down (-1).
void Cap(RenderMesh& m, float y, float facing, int segments) {
  const uint32_t centre = Add(m, {0, y, 0}, {0, facing, 0});
  std::vector<uint32_t> ring;
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    ring.push_back(Add(m, {0.5f * std::cos(a), y, -0.5f * std::sin(a)}, {0, facing, 0}));
  }
  for (int i = 0; i < segments; ++i) {
    const uint32_t a = ring[static_cast<size_t>(i)], b = ring[static_cast<size_t>((i + 1) % segments)];
    // The ring runs counter-clockwise seen from above.
    if (facing > 0) m.indices.insert(m.indices.end(), {centre, a, b});
    else m.indices.insert(m.indices.end(), {centre, b, a});
  }
}

// A side surface through rings (radius, height, normal's radial and vertical parts)
// from bottom to top; one extra column closes the seam.
struct Ring {
  float radius, y, nr, ny;
};

void Side(RenderMesh& m, const std::vector<Ring>& rings, int segments) {
  const auto first = static_cast<uint32_t>(m.vertices.size());
  for (const Ring& r : rings) {
    for (int i = 0; i <= segments; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      const float c = std::cos(a), s = -std::sin(a);
      Add(m, {r.radius * c, r.y, r.radius * s}, {r.nr * c, r.ny, r.nr * s});
    }
  }
  const auto columns = static_cast<uint32_t>(segments + 1);
  for (uint32_t r = 0; r + 1 < rings.size(); ++r) {
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
      const uint32_t a = first + r * columns + i, b = a + 1;
      const uint32_t d = a + columns, c = d + 1;
      Quad(m, a, b, c, d);
    }
  }
}

// Rings of a capsule in unit space: hemispheres of height share `cap` (radius in y)
// on a straight middle part, x/z radius 0.5. Normals are those of the real shape
// (diameter r x height 1) carried back into unit space.
std::vector<Ring> CapsuleRings(float roundness, int segments) {
  const float capY = 0.5f * roundness;  // cap radius in unit y
  const float half = 0.5f - capY;       // half of the straight part
  const int quarter = std::max(segments / 4, 3);
  std::vector<Ring> rings;
  for (int i = 0; i <= 2 * quarter; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(2 * quarter);
    const float ca = std::cos(a), sa = std::sin(a);
    const float y = capY * sa + (i < quarter ? -half : half);
    // True normal (ca, sa) in the real shape; unit space scales x by r and y by 1.
    const float nr = ca * roundness, ny = sa;
    if (i == quarter && half > 0) {
      rings.push_back({0.5f * ca, -half, nr, ny});
      rings.push_back({0.5f * ca, half, nr, ny});
    } else {
      rings.push_back({0.5f * ca, y, nr, ny});
    }
  }
  return rings;
}

}  // namespace

float CapsuleRoundness(const Vector3& size) {
  const float diameter = std::max(size.x, 1e-6f);
  const float height = std::max(size.y, diameter);
  return std::clamp(std::round(diameter / height * 64) / 64, 1.0f / 64, 1.0f);
}

RenderMesh MakeRenderMesh(MeshShape shape, float roundness, int segments) {
  segments = std::max(segments, 6);
  RenderMesh m;
  switch (shape) {
    case MeshShape::Box:
      Box(m);
      break;
    case MeshShape::Plane: {
      const uint32_t a = Add(m, {-0.5f, 0, -0.5f}, {0, 1, 0}), b = Add(m, {-0.5f, 0, 0.5f}, {0, 1, 0});
      const uint32_t c = Add(m, {0.5f, 0, 0.5f}, {0, 1, 0}), d = Add(m, {0.5f, 0, -0.5f}, {0, 1, 0});
      Quad(m, a, b, c, d);
      break;
    }
    case MeshShape::Cylinder:
      Side(m, {{0.5f, -0.5f, 1, 0}, {0.5f, 0.5f, 1, 0}}, segments);
      Cap(m, -0.5f, -1, segments);
      Cap(m, 0.5f, 1, segments);
      break;
    case MeshShape::Cone: {
      // Slant normal of a cone of radius 0.5 and height 1: (1, 0.5) normalised.
      Side(m, {{0.5f, -0.5f, 1, 0.5f}, {0.0f, 0.5f, 1, 0.5f}}, segments);
      Cap(m, -0.5f, -1, segments);
      break;
    }
    case MeshShape::Sphere:
      Side(m, CapsuleRings(1, segments), segments);
      break;
    case MeshShape::Capsule:
      Side(m, CapsuleRings(std::clamp(roundness, 1.0f / 64, 1.0f), segments), segments);
      break;
  }
  return m;
}

}  // namespace fw
