// Registration of the engine's own basic component types.
#include "engine/scene/reflect.h"
#include "engine/core/transform.h"

namespace fw {

FW_REGISTER_COMPONENT(Transform, Component) {
  t.Setter("position", &Transform::SetLocalPosition)
      .Setter("rotation", &Transform::SetLocalEulerAngles)
      .Setter("scale", &Transform::SetLocalScale);
}

}  // namespace fw
