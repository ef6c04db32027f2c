/*
 * Finds the closest hit along a segment by walking Bullet's broadphase and testing the shapes of
 * the objects it offers. Compounds are split into their children, boxes are intersected directly
 * and other shapes go to Bullet. One shared hit record holds the best fraction so far and gives
 * way only to a nearer one, so the order in which objects arrive matters only for ties.
 */
#include "engine/physics/physics_raycast.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_convert.h"

namespace fw::detail {

namespace {

// The entry of the segment from -> to (box space) into a box; false when it misses
// or starts inside.
bool RayBox(const btVector3& from, const btVector3& to, const btVector3& half, float& fraction, btVector3& normal) {
  // Clips the segment against the three pairs of faces, keeping the latest entry and the earliest
  // exit. From x = -3 to 1 against a half extent of 1, it enters at 0.5 and leaves at 1.
  const btVector3 d = to - from;
  float enter = 0, leave = 1;
  int axis = -1;
  float side = 0;
  for (int i = 0; i < 3; ++i) {
    // Running parallel to a pair of faces, the segment lies between them for its whole length or
    // misses; dividing by d would be meaningless.
    if (std::abs(d[i]) < 1e-12f) {
      if (from[i] < -half[i] || from[i] > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - from[i]) / d[i];
    float t2 = (half[i] - from[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // Since enter starts at 0, a start inside the box never sets axis, which is how that case is
    // told apart below.
    if (t1 > enter) {
      enter = t1;
      axis = i;
      // The face entered looks back against the direction of travel.
      side = d[i] > 0 ? -1.0f : 1.0f;
    }
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  if (axis < 0) return false;  // inside from the start
  fraction = enter;
  normal = btVector3(0, 0, 0);
  normal[axis] = side;
  return true;
}

// Bullet's own ray test converges loosely on large convex shapes (a ground slab
// comes out decimetres off), so boxes are intersected exactly here; other shapes go
// through Bullet.
class ExactRay final : public btBroadphaseRayCallback {
 public:
  ExactRay(const btVector3& from, const btVector3& to, const std::function<bool(const btBroadphaseProxy&)>& accept,
           NativeRayHit& hit)
      : from_(from), to_(to), accept_(accept), hit_(hit) {
    btVector3 dir = to - from;
    // The segment must have some length, since a zero vector has no direction.
    dir.normalize();
    for (int i = 0; i < 3; ++i) {
      // The broadphase reads these inverses, signs and the length for its box tests, so they must
      // be set before rayTest.
      m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = dir.dot(to - from);
  }

  bool process(const btBroadphaseProxy* proxy) override {
    if (!accept_(*proxy)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const btCollisionShape* shape = object->getCollisionShape();
    const btTransform& frame = object->getWorldTransform();
    if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
      const auto* compound = static_cast<const btCompoundShape*>(shape);
      for (int i = 0; i < compound->getNumChildShapes(); ++i)
        Test(object, compound->getChildShape(i), frame * compound->getChildTransform(i), i);
    } else {
      Test(object, shape, frame, -1);
    }
    return true;
  }

 private:
  void Test(const btCollisionObject* object, const btCollisionShape* shape, const btTransform& frame, int part) {
    float fraction = 1;
    btVector3 normal(0, 1, 0);
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
      // A rigid transform keeps fractions unchanged, so a result from box space compares directly
      // with those of other objects.
      const btTransform toLocal = frame.inverse();
      const auto* box = static_cast<const btBoxShape*>(shape);
      if (!RayBox(toLocal * from_, toLocal * to_, box->getHalfExtentsWithMargin(), fraction, normal)) return;
      normal = frame.getBasis() * normal;
    } else {
      btCollisionWorld::ClosestRayResultCallback single(from_, to_);
      // Starting from the best fraction so far lets Bullet discard anything farther.
      single.m_closestHitFraction = hit_.fraction;
      btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from_),
                                      btTransform(btMatrix3x3::getIdentity(), to_),
                                      const_cast<btCollisionObject*>(object), shape, frame, single);
      if (!single.hasHit()) return;
      fraction = single.m_closestHitFraction;
      normal = single.m_hitNormalWorld;
    }
    // On a tie the earlier hit stays, and a hit at the very end of the segment, fraction 1, is not
    // recorded.
    if (fraction >= hit_.fraction) return;
    hit_.object = object;
    hit_.part = part;
    hit_.fraction = fraction;
    hit_.normal = normal.normalized();
  }

  btVector3 from_, to_;
  const std::function<bool(const btBroadphaseProxy&)>& accept_;
  NativeRayHit& hit_;
};

}  // namespace

bool CastExactRay(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const std::function<bool(const btBroadphaseProxy&)>& accept, NativeRayHit& hit) {
  // A fraction left from an earlier cast would hide farther hits.
  hit = NativeRayHit{};
  ExactRay ray(from, to, accept, hit);
  world.getBroadphase()->rayTest(from, to, ray);
  return hit.object != nullptr;
}

}  // namespace fw::detail
