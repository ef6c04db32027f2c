#include "engine/physics/physics_triggers.h"

#include <algorithm>
#include <utility>

#include <btBulletDynamicsCommon.h>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_records.h"

namespace fw::detail {

namespace {

// Collects the colliders overlapping one trigger.
class TriggerQuery final : public btCollisionWorld::ContactResultCallback {
 public:
  TriggerQuery(const ColliderRecord& trigger, std::vector<ColliderRecord*>& found)
      : trigger_(trigger), found_(found) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (const BodyRecord* body = BodyOfObject(o)) return body->handle != trigger_.owner;
    const ColliderRecord* other = RecordOfObject(o);
    if (!other || other == &trigger_) return false;
    if (SameBody(*other)) return false;
    if (other->collider->GetGameObject() == trigger_.collider->GetGameObject()) return false;
    return trigger_.Moving() || other->Moving();
  }

  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper* w1, int, int) override {
    if (cp.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = w0->getCollisionObject() == trigger_.object.get() ? w1 : w0;
    auto* record = static_cast<ColliderRecord*>(other->getCollisionShape()->getUserPointer());
    if (!record) record = RecordOfObject(other->getCollisionObject());  // a triangle of a mesh
    if (!record || record == &trigger_) return 0;
    if (SameBody(*record)) return 0;
    if (found_.empty() || found_.back() != record) found_.push_back(record);
    return 0;
  }

 private:
  bool SameBody(const ColliderRecord& other) const { return other.owner.IsSet() && other.owner == trigger_.owner; }

  const ColliderRecord& trigger_;
  std::vector<ColliderRecord*>& found_;
};

// What a moving object's bounds meet in the tree of standing triggers.
class StandingTriggersMet final : public btDbvt::ICollide {
 public:
  explicit StandingTriggersMet(std::vector<ColliderRecord*>& met) : met_(met) {}
  void Process(const btDbvtNode* leaf) override { met_.push_back(static_cast<ColliderRecord*>(leaf->data)); }

 private:
  std::vector<ColliderRecord*>& met_;
};

}  // namespace

// Only pairs with a moving partner can begin or end, so the narrow test runs for
// those alone: a trigger that rides on a body queries the world around it; every
// moving object (bodies, characters) meets the standing triggers its bounds reach
// in their tree. A pair found both ways counts once.
void TriggerTracker::Collect(btCollisionWorld& world, Records& records, std::vector<TriggerEvent>& events) {
  std::vector<Overlap>& now = now_;
  std::vector<ColliderRecord*>& found = found_;
  now.clear();
  auto keep = [&now](const ColliderRecord& trigger, const ColliderRecord& other) {
    const auto key = std::minmax(trigger.serial, other.serial);
    now.push_back({{key.first, key.second}, trigger.collider, other.collider});
  };
  for (ColliderRecord* c : records.Triggers()) {
    if (!c->Moving()) continue;
    records.PullPose(*c);
    found.clear();
    TriggerQuery query(*c, found);
    world.contactTest(c->object.get(), query);
    for (ColliderRecord* other : found) keep(*c, *other);
  }
  const btDbvt& standing = records.StandingTriggers();
  auto meet = [&](btCollisionObject* mover) {
    if (!standing.m_root || !mover->getBroadphaseHandle()) return;
    btVector3 lo, hi;
    mover->getCollisionShape()->getAabb(mover->getWorldTransform(), lo, hi);
    met_.clear();
    StandingTriggersMet met(met_);
    standing.collideTV(standing.m_root, btDbvtVolume::FromMM(lo, hi), met);
    for (ColliderRecord* trigger : met_) {
      found.clear();
      TriggerQuery query(*trigger, found);
      if (!query.needsCollision(mover->getBroadphaseHandle())) continue;
      world.contactPairTest(trigger->object.get(), mover, query);
      for (ColliderRecord* other : found) keep(*trigger, *other);
    }
  };
  for (BodyRecord* b : records.Bodies())
    if (b->inWorld) meet(b->native.get());
  for (ColliderRecord* c : records.Characters()) meet(c->object.get());
  const auto byKey = [](const Overlap& a, const Overlap& b) { return a.key < b.key; };
  std::sort(now.begin(), now.end(), byKey);
  now.erase(std::unique(now.begin(), now.end(), [](const Overlap& a, const Overlap& b) { return a.key == b.key; }),
            now.end());

  // Both lists are sorted: one walk finds the pairs only in the new one (begins)
  // and the pairs only in the old one (ends).
  events.clear();
  auto was = overlaps_.begin();
  for (const Overlap& o : now) {
    for (; was != overlaps_.end() && was->key < o.key; ++was)
      events.push_back({TriggerEvent::Kind::End, was->trigger, was->other});
    if (was != overlaps_.end() && was->key == o.key) {
      ++was;
      continue;
    }
    events.push_back({TriggerEvent::Kind::Begin, o.trigger, o.other});
  }
  for (; was != overlaps_.end(); ++was) events.push_back({TriggerEvent::Kind::End, was->trigger, was->other});
  std::swap(overlaps_, now);
}

void TriggerTracker::Deliver(const std::vector<TriggerEvent>& events) {
  for (const TriggerEvent& e : events) {
    if (e.kind != TriggerEvent::Kind::Begin) continue;
    Collider* trigger = e.trigger.Get();
    Collider* other = e.other.Get();
    if (!trigger || !other) continue;
    trigger->GetGameObject()->SendTriggerEnter(*other);
    trigger = e.trigger.Get();
    other = e.other.Get();
    if (trigger && other) other->GetGameObject()->SendTriggerEnter(*trigger);
  }
}

}  // namespace fw::detail
