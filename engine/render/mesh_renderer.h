// What the 3D view draws for an object: a primitive shape in a flat colour, placed
// by the object's transform (and an extra local offset and size). The desktop
// renderer reads these; headless runs ignore them.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace fw {

enum class MeshShape { Box, Sphere, Cylinder, Capsule, Plane, Cone };

class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Color color = Color::White();
  Vector3 size{1, 1, 1};    // of the shape, in the object's local units
  Vector3 offset{0, 0, 0};  // of the shape's centre from the object's origin
  bool castShadows = true;
  float emission = 0;       // 0: lit normally; 1: drawn at full colour whatever the light

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t drawSlot_ = -1;  // in the draw lists (draw_lists.h)
};

class Camera : public Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1000;
  Color background{0.53f, 0.76f, 0.92f, 1};
  int depth = 0;  // the highest active camera is the one the game is seen through
  bool orthographic = false;
  float orthographicSize = 5;  // orthographic only: half the view's height, world units

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t drawSlot_ = -1;
};

class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1;
  float ambient = 0.35f;  // share of light that reaches every surface

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int32_t drawSlot_ = -1;
};

inline auto FwEnumNames(MeshShape) {
  return std::array{std::pair{"Box", MeshShape::Box},         std::pair{"Sphere", MeshShape::Sphere},
                    std::pair{"Cylinder", MeshShape::Cylinder}, std::pair{"Capsule", MeshShape::Capsule},
                    std::pair{"Plane", MeshShape::Plane},     std::pair{"Cone", MeshShape::Cone}};
}

}  // namespace fw
