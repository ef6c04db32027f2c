// The exact ray cast behind PhysicsWorld::Raycast and the vehicles' wheels.
// Internal to the physics folder.
#pragma once

#include <functional>

class btBroadphaseProxy;
class btCollisionWorld;
class btVector3;

namespace fw {

struct NativeRayHit;

namespace detail {

// The closest hit along the segment among the broadphase entries accept lets through.
bool CastExactRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const std::function<bool(const btBroadphaseProxy&)>& accept, NativeRayHit& hit);

}  // namespace detail
}  // namespace fw
