// The physics bench's city in Bullet alone, no engine: the same ground, buildings,
// trigger zones and car (a raycast vehicle with the Car1 chassis, mass and wheels,
// driven round the same circle). Triggers are found one of two ways:
//   Queries  a contactTest per trigger after every step, as an engine that keeps
//            triggers out of the broadphase does;
//   Ghosts   ghost objects whose pair lists the broadphase keeps, with the narrow
//            test only for pairs that hold a moving object (the step itself skips
//            trigger pairs, as they need no contacts).
// The wheels cast the same exact rays as the engine's (boxes intersected exactly),
// so the two differ in bookkeeping only.
#pragma once

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/physics/physics_raycast.h"
#include "engine/physics/bullet_convert.h"  // NativeRayHit
#include <vector>

namespace fw::bench {

// Blocks along one side of the city's square grid (the engine's city uses the same).
inline int CitySide(int buildings) {
  // The 16 makes room for the blocks left empty round the centre, at most four by four. Up to 468
  // buildings fit the minimum of 22, as 468 + 16 is 22 squared; 1000 buildings need the root of
  // 1016, about 31.9, so 32.
  return std::max(22, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(buildings) + 16))));
}

class BareCity {
 public:
  enum class Triggers { Queries, Ghosts };

  BareCity(Triggers style, int buildings) : style_(style) {
    world_.setGravity(btVector3(0, -9.81f, 0));
    // A step then refreshes the boxes of active objects only, and static bodies keep the box they
    // got when added.
    world_.setForceUpdateAllAabbs(false);
    // Both hooks must be in place before the first object is added: the pair callback is what
    // fills a ghost's list as its pairs appear.
    if (style_ == Triggers::Ghosts) {
      broadphase_.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs_);
      dispatcher_.setNearCallback(SkipTriggerPairs);
    }
    const int side = CitySide(buildings);
    // Reaches past the outermost buildings: 32 blocks give 1060 metres, while 22 would give 760
    // and take the minimum of 800. The slab is one metre thick with its top at height 0.
    const float ground = std::max(800.0f, 30.0f * static_cast<float>(side) + 100);
    AddStatic({0, -0.5f, 0}, {ground, 1, ground});
    int placed = 0;
    for (int gx = 0; gx < side && placed < buildings; ++gx) {
      for (int gz = 0; gz < side && placed < buildings; ++gz) {
        // Centres the grid on the origin with 30 metres between blocks: a side of 22 runs from
        // -315 to 315.
        const float x = -15.0f * static_cast<float>(side - 1) + 30.0f * static_cast<float>(gx);
        const float z = -15.0f * static_cast<float>(side - 1) + 30.0f * static_cast<float>(gz);
        // Keeps the middle clear for the car. A skipped block does not count as placed.
        if (std::abs(x) < 50 && std::abs(z) < 50) continue;
        // One of five heights from 8 to 32 metres, fixed by the block's place so that each run
        // builds the same city: block 1, 0 gives 7 % 5 = 2 and so 20 metres.
        const float height = 8.0f + static_cast<float>((gx * 7 + gz * 3) % 5) * 6.0f;
        AddStatic({x, height / 2, z}, {18, height, 18});
        ++placed;
      }
    }
    for (int i = 0; i < 20; ++i) AddTrigger({-300.0f + 30.0f * static_cast<float>(i), 1.5f, 300}, {6, 3, 6});
    AddTrigger({0, 1.5f, -9}, {6, 3, 6});
    BuildCar();
    for (int i = 0; i < 150; ++i) Step();  // up to speed on its circle, as the engine's city
  }

  ~BareCity() {
    // The members die in reverse order, vehicle and bodies before the world, so the world must let
    // go of them all here or its own destructor would reach freed objects. Counting down keeps the
    // index valid while the array shrinks.
    world_.removeAction(vehicle_.get());
    for (int i = world_.getNumCollisionObjects() - 1; i >= 0; --i)
      world_.removeCollisionObject(world_.getCollisionObjectArray()[i]);
  }

  void Step() {
    const float dt = 0.02f;
    const btVector3 v = chassis_->getLinearVelocity();
    // Air drag grows with the square of the speed: at 10 m/s it is 42 N against the motion. It is
    // applied anew each step because Bullet clears forces after stepping.
    chassis_->applyCentralForce(-v * v.length() * 0.42f);
    for (int i = 0; i < 4; ++i) {
      // The rear pair, wheels 2 and 3, drives with 1650 N each; the front pair steers by a
      // constant 0.186 radians, which keeps the car on its circle.
      vehicle_->applyEngineForce(i >= 2 ? 0.5f * 6600 / 2 : 0, i);
      vehicle_->setSteeringValue(i < 2 ? -0.6f * 0.31f : 0, i);
      vehicle_->setBrake(0, i);
    }
    // With zero substeps Bullet advances by exactly dt in one step instead of saving up time for a
    // fixed rate.
    world_.stepSimulation(dt, 0);
    // The underside trigger rides the chassis.
    underside_->setWorldTransform(chassis_->getWorldTransform() * btTransform(btQuaternion::getIdentity(), {0, -0.06f, 0}));
    // The trigger moved after the step, so the broadphase still holds its old box. Ghost lists and
    // the other triggers' contactTest both find it by that box.
    world_.updateSingleAabb(underside_);
    overlaps_ = 0;
    if (style_ == Triggers::Queries) {
      for (btCollisionObject* t : triggers_) {
        Count count(*this, t);
        world_.contactTest(t, count);
      }
    } else {
      for (btCollisionObject* t : triggers_) {
        auto* ghost = static_cast<btGhostObject*>(t);
        for (int i = 0; i < ghost->getNumOverlappingObjects(); ++i) {
          btCollisionObject* other = ghost->getOverlappingObject(i);
          // The list holds whatever the filter masks let through, so two neighbouring still zones
          // are dropped here before the costlier narrow test.
          if (!Pairs(t, other)) continue;
          Count count(*this, t);
          world_.contactPairTest(t, other, count);
        }
      }
    }
  }

  // Contact points found in the last step, not pairs: one pair can add several, and the underside
  // meeting a zone is counted from both sides.
  int Overlaps() const { return overlaps_; }
  float Speed() const { return chassis_->getLinearVelocity().length(); }

 private:
  // The first bit above Bullet's own filter groups, which end at 32.
  static constexpr int kTriggerGroup = 64;

  static void SkipTriggerPairs(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    if (pair.m_pProxy0->m_collisionFilterGroup == kTriggerGroup || pair.m_pProxy1->m_collisionFilterGroup == kTriggerGroup)
      return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  }

  // The engine's wheel rays: solid ground only.
  class ExactRays final : public btVehicleRaycaster {
   public:
    ExactRays(btCollisionWorld& world, const btRigidBody* chassis) : world_(world), chassis_(chassis) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
      NativeRayHit hit;
      const btRigidBody* chassis = chassis_;
      const bool found = detail::CastExactRay(world_, from, to, [chassis](const btBroadphaseProxy& proxy) {
        // The rays start inside the chassis box, so without the first test each wheel would hit
        // its own car.
        return proxy.m_clientObject != chassis && proxy.m_collisionFilterGroup != kTriggerGroup;
      }, hit);
      const btRigidBody* ground = found ? btRigidBody::upcast(hit.object) : nullptr;
      // The vehicle takes null to mean that the wheel is off the ground.
      if (!ground) return nullptr;
      result.m_hitPointInWorld = from.lerp(to, hit.fraction);
      result.m_hitNormalInWorld = hit.normal;
      result.m_distFraction = hit.fraction;
      return const_cast<btRigidBody*>(ground);
    }

   private:
    btCollisionWorld& world_;
    const btRigidBody* chassis_;
  };

  struct Count final : btCollisionWorld::ContactResultCallback {
    Count(BareCity& city, const btCollisionObject* trigger) : city_(city), trigger_(trigger) {}
    // Replaces Bullet's group and mask test, which would refuse queried triggers because their
    // mask is 0.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
      const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
      return city_.Pairs(trigger_, other);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
      // Bullet also reports points that are merely close, with a positive distance; only touching
      // or sinking ones count.
      if (cp.getDistance() <= 0) ++city_.overlaps_;
      return 0;
    }
    BareCity& city_;
    const btCollisionObject* trigger_;
  };

  // Asked by pointer because the underside carries the static flag although it moves.
  bool Moving(const btCollisionObject* o) const { return o == chassis_ || o == underside_; }
  // A trigger meets what moves, never itself or the body it rides on.
  bool Pairs(const btCollisionObject* trigger, const btCollisionObject* other) const {
    if (other == trigger || (trigger == underside_ && other == chassis_)) return false;
    return Moving(trigger) || Moving(other);
  }

  btBoxShape* Box(const btVector3& size) {
    // Takes full sizes, where Bullet wants half extents. Bodies do not own their shapes, so
    // shapes_ keeps them.
    shapes_.push_back(std::make_unique<btBoxShape>(size * 0.5f));
    return static_cast<btBoxShape*>(shapes_.back().get());
  }

  void AddStatic(const btVector3& position, const btVector3& size) {
    // Mass 0 makes the body static.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, Box(size));
    objects_.push_back(std::make_unique<btRigidBody>(info));
    objects_.back()->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
    // Bullet pairs two objects only when each one's mask holds the other's group, so the ground
    // and buildings must admit triggers for the riding ghost to meet them.
    const int mask = btBroadphaseProxy::DefaultFilter | (style_ == Triggers::Ghosts ? kTriggerGroup : 0);
    world_.addRigidBody(static_cast<btRigidBody*>(objects_.back().get()), btBroadphaseProxy::StaticFilter, mask);
  }

  btCollisionObject* AddTrigger(const btVector3& position, const btVector3& size, bool riding = false) {
    // The cast to btGhostObject in Step relies on this choice.
    if (style_ == Triggers::Ghosts) {
      objects_.push_back(std::make_unique<btGhostObject>());
    } else {
      objects_.push_back(std::make_unique<btCollisionObject>());
    }
    btCollisionObject* o = objects_.back().get();
    o->setCollisionShape(Box(size));
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), position));
    o->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
    // Ghosts pair with moving bodies in the broadphase; queried triggers pair with nothing.
    int mask = 0;
    if (style_ == Triggers::Ghosts)
      mask = btBroadphaseProxy::DefaultFilter | kTriggerGroup | (riding ? btBroadphaseProxy::StaticFilter : 0);
    world_.addCollisionObject(o, kTriggerGroup, mask);
    triggers_.push_back(o);
    return o;
  }

  void BuildCar() {
    auto* compound = new btCompoundShape();
    shapes_.emplace_back(compound);
    // The lower box spans -0.06 to 0.55 in height and the cabin starts exactly there, up to 1.1.
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.245f, 0}), Box({1.8f, 0.61f, 4.6f}));
    compound->addChildShape(btTransform(btQuaternion::getIdentity(), {0, 0.825f, 0.2f}), Box({1.6f, 0.55f, 2.3f}));
    btVector3 inertia;
    compound->calculateLocalInertia(1350, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1350, nullptr, compound, inertia);
    auto body = std::make_unique<btRigidBody>(info);
    chassis_ = body.get();
    chassis_->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0, 0.9f, 0}));
    chassis_->setDamping(0.05f, 0.45f);
    // A car that fell asleep would stop answering the forces of Step.
    chassis_->setActivationState(DISABLE_DEACTIVATION);
    objects_.push_back(std::move(body));
    const int mask = btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::CharacterFilter;
    world_.addRigidBody(chassis_, btBroadphaseProxy::DefaultFilter,
                        style_ == Triggers::Ghosts ? mask : (mask & ~kTriggerGroup));
    raycaster_ = std::make_unique<ExactRays>(world_, chassis_);
    btRaycastVehicle::btVehicleTuning tuning;
    vehicle_ = std::make_unique<btRaycastVehicle>(tuning, chassis_, raycaster_.get());
    vehicle_->setCoordinateSystem(0, 1, 2);
    const float critical = std::sqrt(22.0f);
    for (int i = 0; i < 4; ++i) {
      // Wheels 0 and 1 are the front pair, at negative z, and odd numbers sit at positive x; Step
      // relies on this numbering. The height comes to 0.23.
      const btVector3 at((i % 2 ? 0.78f : -0.78f), 0.33f - 0.4f + 0.3f, i < 2 ? -1.375f : 1.375f);
      btWheelInfo& w = vehicle_->addWheel(at, {0, -1, 0}, {1, 0, 0}, 0.3f, 0.33f, tuning, i < 2);
      w.m_suspensionStiffness = 22;
      // Works out to about 2.35 here and 1.64 for compression, so the springs are damped harder on
      // the way out.
      w.m_wheelsDampingRelaxation = 0.5f * critical;
      w.m_wheelsDampingCompression = 0.35f * critical;
      w.m_frictionSlip = 1.3f;
      w.m_rollInfluence = 0.1f;
      w.m_maxSuspensionTravelCm = 20;
      // Four times the car's weight for each wheel, about 53 kN.
      w.m_maxSuspensionForce = 1350 * 9.81f * 4;
    }
    vehicle_->resetSuspension();
    world_.addAction(vehicle_.get());
    // Height 0.84 is the chassis at 0.9 less 0.06, its lower face, and the same offset is used in
    // Step. It comes last since Pairs and Step need both pointers.
    underside_ = AddTrigger({0, 0.84f, 0}, {1.6f, 0.1f, 4.3f}, true);
  }

  Triggers style_;
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_{&configuration_};
  btDbvtBroadphase broadphase_;
  btGhostPairCallback ghostPairs_;
  btSequentialImpulseConstraintSolver solver_;
  // Keeps pointers to the four parts it is given, so they must be declared above it.
  btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<btCollisionObject*> triggers_;
  // Points into objects_, which owns it, as does underside_.
  btRigidBody* chassis_ = nullptr;
  btCollisionObject* underside_ = nullptr;
  std::unique_ptr<btVehicleRaycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  int overlaps_ = 0;
};

}  // namespace fw::bench
