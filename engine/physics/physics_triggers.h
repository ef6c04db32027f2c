// Trigger overlaps, found once Bullet has stepped (triggers pair with nothing in
// Bullet's broadphase, so the solver never sees them): moving objects meet the
// standing triggers in a tree of their bounds, triggers that ride on bodies query
// the world. Internal to the physics folder.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/physics_world.h"

class btCollisionWorld;

namespace fw::detail {

class Records;
struct ColliderRecord;

class TriggerTracker {
 public:
  // Fills events with the overlaps that began or ended since the last call,
  // ordered by the serials of the pair (the older collider first), each pair once.
  void Collect(btCollisionWorld& world, Records& records, std::vector<TriggerEvent>& events);

  // OnTriggerEnter on both objects of every begin, the trigger's first. Handlers may
  // destroy, disable or move anything: every delivery re-checks its ends.
  static void Deliver(const std::vector<TriggerEvent>& events);

 private:
  struct Overlap {
    std::pair<uint64_t, uint64_t> key;  // the two serials, smaller first
    Ref<Collider> trigger;
    Ref<Collider> other;
  };
  std::vector<Overlap> overlaps_;  // of the last step, sorted by key
  // Kept between steps for their capacity only.
  std::vector<Overlap> now_;
  std::vector<ColliderRecord*> found_;
  std::vector<ColliderRecord*> met_;
};

}  // namespace fw::detail
