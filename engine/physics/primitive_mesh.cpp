#include "engine/physics/primitive_mesh.h"

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

constexpr float kPi = 3.14159265358979f;

void Quad(TriangleMesh& m, int a, int b, int c, int d) {
  m.indices.insert(m.indices.end(), {a, b, c, a, c, d});
}

// A surface of revolution about Y through rings (radius, height) from bottom to top;
// rings of radius 0 are single points.
void Revolve(TriangleMesh& m, const std::vector<std::pair<float, float>>& rings, int segments) {
  std::vector<int> first;
  for (const auto& [radius, y] : rings) {
    first.push_back(static_cast<int>(m.vertices.size()));
    const int count = radius > 0 ? segments : 1;
    for (int i = 0; i < count; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      m.vertices.push_back({radius * std::cos(a), y, -radius * std::sin(a)});
    }
  }
  for (size_t r = 0; r + 1 < rings.size(); ++r) {
    const bool lowPoint = rings[r].first <= 0;
    const bool highPoint = rings[r + 1].first <= 0;
    for (int i = 0; i < segments; ++i) {
      const int j = (i + 1) % segments;
      const int a = first[r] + (lowPoint ? 0 : i), b = first[r] + (lowPoint ? 0 : j);
      const int c = first[r + 1] + (highPoint ? 0 : j), d = first[r + 1] + (highPoint ? 0 : i);
      if (lowPoint) {
        m.indices.insert(m.indices.end(), {a, c, d});
      } else if (highPoint) {
        m.indices.insert(m.indices.end(), {a, b, c});
      } else {
        Quad(m, a, b, c, d);
      }
    }
  }
}

// Rings of a sphere of radius r (in y) split at the equator and pulled apart by
// 2 * straight; the ring radius stays 0.5, so x and z fill the unit cube.
std::vector<std::pair<float, float>> RoundRings(float r, float straight, int segments) {
  std::vector<std::pair<float, float>> rings;
  const int quarter = std::max(segments / 4, 2);
  for (int i = 0; i <= 2 * quarter; ++i) {
    const float a = -kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(2 * quarter);
    const float ring = (i == 0 || i == 2 * quarter) ? 0 : 0.5f * std::cos(a);
    const float y = r * std::sin(a);
    if (i == quarter && straight > 0) {
      rings.push_back({ring, -straight});
      rings.push_back({ring, straight});
    } else {
      rings.push_back({ring, y + (i < quarter ? -straight : straight)});
    }
  }
  return rings;
}

}  // namespace

TriangleMesh MakePrimitiveMesh(MeshShape shape, const Vector3& size, const Vector3& offset, int segments) {
  segments = std::max(segments, 3);
  TriangleMesh m;
  switch (shape) {
    case MeshShape::Box: {
      for (int i = 0; i < 8; ++i)
        m.vertices.push_back({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
      Quad(m, 0, 4, 6, 2);  // -X
      Quad(m, 1, 3, 7, 5);  // +X
      Quad(m, 0, 1, 5, 4);  // -Y
      Quad(m, 2, 6, 7, 3);  // +Y
      Quad(m, 0, 2, 3, 1);  // -Z
      Quad(m, 4, 5, 7, 6);  // +Z
      break;
    }
    case MeshShape::Plane:
      m.vertices = {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}};
      Quad(m, 0, 1, 2, 3);
      break;
    case MeshShape::Cylinder:
      Revolve(m, {{0, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0, 0.5f}}, segments);
      break;
    case MeshShape::Cone:
      Revolve(m, {{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, segments);
      break;
    case MeshShape::Sphere:
      Revolve(m, RoundRings(0.5f, 0, segments), segments);
      break;
    case MeshShape::Capsule: {
      // Round caps of the capsule's radius, whatever its height; the rest is scaled.
      const float diameter = std::max(size.x, 1e-6f);
      const float height = std::max(size.y, diameter);
      const float straight = (height - diameter) / (2 * height);  // half of the straight part, unit space
      Revolve(m, RoundRings(diameter / (2 * height), straight, segments), segments);
      break;
    }
  }
  for (Vector3& v : m.vertices) v = v * size + offset;
  return m;
}

}  // namespace fw
