/*
 * Keeps the Bullet objects that stand for colliders and rigid bodies, and carries poses between
 * them and the Transforms. Adding a component makes only a record; Sync later finds each
 * collider's owner, creates objects for static, trigger and character colliders, and rebuilds
 * bodies marked dirty. PullPoses takes moves made by code into Bullet and PushPoses writes
 * simulated bodies back. Both store the pose stamp, so a pose the simulation wrote is not mistaken
 * for a move by code.
 */
#include "engine/physics/physics_records.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace fw::detail {

namespace groups = physics_groups;

namespace {

// Changes whenever the object or an ancestor moves, or the object changes parent.
uint64_t PoseKey(const Transform* t) { return t->WorldStamp(); }

// The centre goes through the full transform, scale included, but Bullet receives only position
// and rotation; the shape's size carries the rest of the scale.
btTransform ShapeWorldTransform(const Collider& c) {
  const Transform* t = c.GetTransform();
  return ToBt(t->TransformPoint(c.center), t->Rotation());
}

// Bullet puts a body's origin at its centre of mass, so this frame can lie away from the
// Transform's position.
btTransform BodyFrame(const Transform* t, const Vector3& centerOfMass) {
  return ToBt(t->TransformPoint(centerOfMass), t->Rotation());
}

// Bullet's damping is the share of velocity lost in one second, so this makes velocity decay as
// exp(-drag * time). A drag of 1 gives about 0.632, and a negative drag counts as 0.
float DampingFromDrag(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

}  // namespace

// Bullet's world holds plain pointers, so everything is taken out of it before the records free
// the objects. The components may live on, and their handles are cleared to show that they have no
// record.
Records::~Records() {
  for (BodyRecord* b : bodies_) {
    for (btActionInterface* a : b->actions) world_.removeAction(a);
    if (b->inWorld) world_.removeRigidBody(b->native.get());
    b->body->handle_ = {};
    b->body->native_ = nullptr;
    b->body->nativeSerial_ = 0;
  }
  for (ColliderRecord* c : colliders_) {
    if (c->object) world_.removeCollisionObject(c->object.get());
    c->collider->GetTransform()->Unwatch();
    c->collider->handle_ = {};
  }
}

// --- records -------------------------------------------------------------------------

void Records::Add(Collider& collider) {
  // A collider already on record is left alone. A new one gets no Bullet object yet, because its
  // owner is worked out only at the next Sync.
  if (colliders_.Find(collider.handle_)) return;
  auto record = std::make_unique<ColliderRecord>();
  record->collider = &collider;
  // Serials rise with creation, which gives PullPoses a stable order to work in.
  record->serial = nextSerial_++;
  ColliderRecord& r = colliders_.Add(std::move(record));
  collider.handle_ = r.handle;
  collider.GetTransform()->Watch();  // moves by code reach PullPoses through the world's journal
  unresolved_.push_back(&r);
}

void Records::Remove(Collider& collider) {
  ColliderRecord* r = colliders_.Find(collider.handle_);
  if (!r) return;
  // This must come while the record still names its owner, whose compound may be using the shape.
  DetachFromOwner(*r);
  DropObject(*r);
  std::erase(unresolved_, r);
  // The switch list holds a pointer to this record and to the collider's isTrigger, so it must be
  // remade before it is read again.
  switchesStale_ = true;
  collider.GetTransform()->Unwatch();
  collider.handle_ = {};
  // Goes by the record's own copy of the handle, as the collider's has just been cleared.
  colliders_.Remove(r->handle);
}

void Records::Add(RigidBody& body) {
  if (FindBody(body)) return;
  auto record = std::make_unique<BodyRecord>();
  record->body = &body;
  record->serial = nextSerial_++;
  body.handle_ = bodies_.Add(std::move(record)).handle;
  // Any collider at or below this object may now belong to the new body, so the next Sync resolves
  // all of them.
  allOwnersDirty_ = true;
}

// The body's colliders keep its handle, which no longer resolves: the next Sync
// finds each of them its new owner.
void Records::Remove(RigidBody& body) {
  BodyRecord* b = FindBody(body);
  if (!b) return;
  for (btActionInterface* a : b->actions) world_.removeAction(a);
  if (b->inWorld) world_.removeRigidBody(b->native.get());
  body.handle_ = {};
  body.native_ = nullptr;
  body.nativeSerial_ = 0;
  allOwnersDirty_ = true;
  bodies_.Remove(b->handle);
}

void Records::SetKinematic(RigidBody& body, bool kinematic) {
  body.isKinematic_ = kinematic;
  BodyRecord* b = FindBody(body);
  // Without a native body the stored flag is enough: Rebuild reads it when it makes one.
  if (!b || !b->native) return;
  // Bullet fixes the filter group and mask when a body is added, so a change of kind means taking
  // it out and adding it again.
  if (b->inWorld) world_.removeRigidBody(b->native.get());
  b->inWorld = false;
  if (!kinematic) {
    // A body released where code left it starts from there, at rest.
    const btTransform frame = BodyFrame(body.GetTransform(), body.centerOfMass);
    b->native->setWorldTransform(frame);
    b->native->setInterpolationWorldTransform(frame);
    b->poseKey = PoseKey(body.GetTransform());
  }
  ApplyMotionType(*b);
  b->native->setLinearVelocity(btVector3(0, 0, 0));
  b->native->setAngularVelocity(btVector3(0, 0, 0));
  b->native->clearForces();
  AddToWorld(*b);
}

void Records::AddAction(RigidBody& body, btActionInterface* action) {
  BodyRecord* b = FindBody(body);
  // An action is held once per body, and a body without a record takes none.
  if (!b || std::find(b->actions.begin(), b->actions.end(), action) != b->actions.end()) return;
  b->actions.push_back(action);
  world_.addAction(action);
}

// The caller names no body, so every body's list is searched; an action found in none is ignored.
void Records::RemoveAction(btActionInterface* action) {
  for (BodyRecord* b : bodies_) {
    if (std::find(b->actions.begin(), b->actions.end(), action) == b->actions.end()) continue;
    std::erase(b->actions, action);
    world_.removeAction(action);
  }
}

void Records::ReapplyBodyParams() {
  // The stored mass no longer matches the field, so the next ApplyParams sets mass, inertia and
  // gravity again on bodies that are not kinematic. That is how a changed world gravity reaches
  // them.
  for (BodyRecord* b : bodies_) b->mass = -1;
}

BodyRecord* Records::FindBody(const RigidBody& body) const { return bodies_.Find(body.handle_); }

// Goes by whether a body has a record here, not by its enabled state as
// Collider::AttachedRigidBody does.
BodyRecord* Records::OwnerFor(const Collider& c) const {
  for (const GameObject* o = c.GetGameObject(); o; o = o->Parent()) {
    for (RigidBody* rb : o->GetComponents<RigidBody>())
      if (BodyRecord* record = FindBody(*rb)) return record;
  }
  return nullptr;
}

// --- structure -----------------------------------------------------------------------

void Records::DropObject(ColliderRecord& r) {
  if (!r.object) return;
  // The tree and the lists hold pointers to this record, and the world holds one to the object, so
  // all let go before the object is freed.
  if (r.leaf) standingTriggers_.remove(r.leaf);
  r.leaf = nullptr;
  std::erase(triggers_, &r);
  std::erase(characters_, &r);
  world_.removeCollisionObject(r.object.get());
  r.object.reset();
}

void Records::DetachFromOwner(ColliderRecord& r) {
  BodyRecord* owner = bodies_.Find(r.owner);
  // Only a Part is listed by its owner; a trigger remembers a body without being in its compound.
  if (owner && r.kind == ColliderRecord::Kind::Part) {
    std::erase(owner->parts, &r);
    owner->dirty = true;
    // The body's compound still points at this shape, so the body keeps it alive until Rebuild has
    // swapped the compound.
    if (r.shape) owner->retired.push_back(std::move(r.shape));
  }
  r.owner = {};
}

bool Records::MakeShape(ColliderRecord& r, bool moving) {
  // Assigning frees any earlier shape, so nothing in the world may still be using it.
  r.shape = r.collider->CreateShape(r.collider->GetTransform()->LossyScale(), moving);
  if (!r.shape) return false;
  r.shape->setUserPointer(&r);
  return true;
}

void Records::Resolve(ColliderRecord& r) {
  using Kind = ColliderRecord::Kind;
  switchesStale_ = true;
  // A character moves by its own sweeps, so it never joins a body, even one on its own object or
  // an ancestor.
  const bool character = dynamic_cast<CharacterController*>(r.collider) != nullptr;
  BodyRecord* owner = character ? nullptr : OwnerFor(*r.collider);
  const PhysicsHandle ownerHandle = owner ? owner->handle : PhysicsHandle{};
  // Nothing is rebuilt while the owner stays the same, which keeps a full pass over all colliders
  // cheap.
  if (r.resolved && ownerHandle == r.owner) return;
  DetachFromOwner(r);
  r.resolved = true;
  r.owner = ownerHandle;

  if (character || r.collider->isTrigger) {
    r.kind = character ? Kind::Character : Kind::Trigger;
    if (r.object) {  // only the owner changed
      PlaceInTriggerTree(r);
      return;
    }
    // On failure the record stays resolved without an object, so the error does not return at each
    // Sync.
    if (!MakeShape(r, false)) return;
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(r.shape.get());
    object->setWorldTransform(ShapeWorldTransform(*r.collider));
    object->setUserPointer(&r);
    object->setUserIndex(kTagCollider);
    if (character) {
      // Being kinematic and never asleep, the character pushes dynamic bodies aside but is not
      // moved by them.
      object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
      object->setActivationState(DISABLE_DEACTIVATION);
      world_.addCollisionObject(object.get(), groups::kCharacter, groups::kDynamic);
    } else {
      object->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
      object->setActivationState(ISLAND_SLEEPING);
      world_.addCollisionObject(object.get(), groups::kTrigger, 0);
    }
    r.object = std::move(object);
    r.poseKey = PoseKey(r.collider->GetTransform());
    (character ? characters_ : triggers_).push_back(&r);
    PlaceInTriggerTree(r);
    return;
  }

  // A collider that stood alone may just have gained a body, or the reverse. Its separate object
  // goes first, since a Part has none and a static one gets a new one.
  DropObject(r);
  if (owner) {
    r.kind = Kind::Part;
    owner->parts.push_back(&r);
    // The shape is left to Rebuild, which makes all the parts of a body together.
    owner->dirty = true;
    return;
  }
  r.kind = Kind::Static;
  if (!MakeShape(r, false)) return;
  // Zero mass is Bullet's mark of a body that does not move.
  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, r.shape.get());
  info.m_friction = r.collider->friction;
  info.m_restitution = r.collider->bounciness;
  auto object = std::make_unique<btRigidBody>(info);
  object->setWorldTransform(ShapeWorldTransform(*r.collider));
  object->setUserPointer(&r);
  object->setUserIndex(kTagCollider);
  world_.addRigidBody(object.get(), groups::kStatic, groups::kDynamic);
  r.object = std::move(object);
  r.poseKey = PoseKey(r.collider->GetTransform());
}

namespace {
btDbvtVolume BoundsOf(const btCollisionObject& o) {
  btVector3 lo, hi;
  o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  return btDbvtVolume::FromMM(lo, hi);
}
}  // namespace

void Records::PlaceInTriggerTree(ColliderRecord& r) {
  // The tree holds just the triggers without a body. Comparing that with the present leaf makes
  // repeated calls harmless and handles a trigger that gains or loses a body.
  const bool standing = r.kind == ColliderRecord::Kind::Trigger && r.object && !r.owner.IsSet();
  if (standing && !r.leaf) {
    r.leaf = standingTriggers_.insert(BoundsOf(*r.object), &r);
  } else if (!standing && r.leaf) {
    standingTriggers_.remove(r.leaf);
    r.leaf = nullptr;
  }
}

void Records::Rebuild(BodyRecord& b) {
  RigidBody& rb = *b.body;
  const Transform* t = rb.GetTransform();
  // The body must be out of the world before MakeShape replaces the parts' shapes, because its old
  // compound still points at the old ones.
  if (b.inWorld) {
    world_.removeRigidBody(b.native.get());
    b.inWorld = false;
  }
  const btTransform frame = BodyFrame(t, rb.centerOfMass);
  // Children are placed relative to the body's frame: with the frame at x = 5 and a collider at x
  // = 7, unrotated, the child sits at 2.
  const btTransform toBody = frame.inverse();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(b.parts.size()));
  std::vector<ColliderRecord*> built;
  for (ColliderRecord* part : b.parts) {
    // A part that cannot make a shape drops out of the list but does not stop the others.
    if (!MakeShape(*part, true)) continue;
    compound->addChildShape(toBody * ShapeWorldTransform(*part->collider), part->shape.get());
    built.push_back(part);
  }
  b.parts = std::move(built);
  std::unique_ptr<btCollisionShape> shape = std::move(compound);
  if (b.parts.empty()) shape = std::make_unique<btSphereShape>(0.1f);  // keeps mass and inertia sane

  if (!b.native) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape.get());
    b.native = std::make_unique<btRigidBody>(info);
    b.native->setUserPointer(&b);
    b.native->setUserIndex(kTagBody);
    b.native->setWorldTransform(frame);
    b.native->setInterpolationWorldTransform(frame);
    rb.native_ = b.native.get();
    rb.nativeSerial_ = b.serial;
  } else {
    // The same native body is kept across rebuilds, so its velocity and the pointers held to it
    // survive.
    b.native->setCollisionShape(shape.get());
  }
  // Only now that the native body uses the new shape may the old compound and the retired shapes
  // be freed.
  b.compound = std::move(shape);
  b.retired.clear();
  if (b.parts.empty()) {
    b.native->setCollisionFlags(b.native->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
  } else {
    b.native->setCollisionFlags(b.native->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Friction and bounce of a body come from its first collider.
    b.native->setFriction(b.parts.front()->collider->friction);
    b.native->setRestitution(b.parts.front()->collider->bounciness);
  }
  // PushPoses needs this offset to get from the centre of mass back to the object. Scale 2 with a
  // local centre of (0, 0.5, 0) gives (0, 1, 0).
  b.comOffset = t->LossyScale() * rb.centerOfMass;
  b.mass = -1;  // re-apply everything
  ApplyParams(b);
  ApplyMotionType(b);
  if (rb.continuousCollision && !b.parts.empty()) {
    // The swept sphere sits at the centre of mass and stays inside the body, so it
    // never catches the ground the body rides over.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    // The least distance from the centre of mass to a side of the bounds. If they reach 1, 0.5 and
    // 2 each way, this is 0.5 and the radius 0.45; a centre outside the bounds gives a negative
    // value, and the radius falls back to 0.01.
    const float inside = std::min({-lo.x(), -lo.y(), -lo.z(), hi.x(), hi.y(), hi.z()});
    const float radius = std::max(inside * 0.9f, 0.01f);
    b.native->setCcdMotionThreshold(radius);
    b.native->setCcdSweptSphereRadius(radius);
  } else {
    // A threshold of zero turns Bullet's continuous test off.
    b.native->setCcdMotionThreshold(0);
  }
  AddToWorld(b);
  b.dirty = false;
  b.poseKey = PoseKey(t);
}

void Records::AddToWorld(BodyRecord& b) {
  // Kinematic bodies pair with dynamic ones alone, while dynamic bodies pair with every solid
  // group.
  if (b.body->IsKinematic()) {
    world_.addRigidBody(b.native.get(), groups::kKinematic, groups::kDynamic);
  } else {
    world_.addRigidBody(b.native.get(), groups::kDynamic, groups::kSolid);
  }
  b.inWorld = true;
}

void Records::ApplyMotionType(BodyRecord& b) {
  btRigidBody& n = *b.native;
  if (b.body->IsKinematic()) {
    n.setCollisionFlags(n.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    n.setMassProps(0, btVector3(0, 0, 0));
    n.setLinearVelocity(btVector3(0, 0, 0));
    n.setAngularVelocity(btVector3(0, 0, 0));
    n.setActivationState(DISABLE_DEACTIVATION);
  } else {
    n.setCollisionFlags(n.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic spell leaves the native mass at zero, so the stored value is spoiled to make
    // ApplyParams set it again.
    b.mass = -1;
    ApplyParams(b);
    // Bullet's ordinary setActivationState cannot leave DISABLE_DEACTIVATION, so the state is
    // forced; otherwise the body could never sleep again.
    n.forceActivationState(ACTIVE_TAG);
    n.activate(true);
  }
  n.updateInertiaTensor();
}

// Mass, drag and gravity, when the fields changed since they were last applied.
void Records::ApplyParams(BodyRecord& b) {
  RigidBody& rb = *b.body;
  btRigidBody& n = *b.native;
  if (b.drag != rb.drag || b.angularDrag != rb.angularDrag) {
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    n.setDamping(DampingFromDrag(rb.drag), DampingFromDrag(rb.angularDrag));
  }
  // Drag is applied to either kind, but a kinematic body's native mass must stay zero.
  if (rb.IsKinematic()) return;
  if (b.mass != rb.mass || b.useGravity != rb.useGravity) {
    b.mass = rb.mass;
    b.useGravity = rb.useGravity;
    // A mass of 0 would make the body static in Bullet, so there is a floor. The record keeps the
    // raw field, or the comparison above would differ on each call.
    const float mass = std::max(rb.mass, 0.001f);
    btVector3 inertia(0, 0, 0);
    b.compound->calculateLocalInertia(mass, inertia);
    n.setMassProps(mass, inertia);
    n.updateInertiaTensor();
    // Without the flag, Bullet would hand the body the world's gravity again whenever it is added.
    n.setFlags(rb.useGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    n.setGravity(rb.useGravity ? world_.getGravity() : btVector3(0, 0, 0));
  }
}

void Records::Sync() {
  // A collider switched to or from a trigger since it was built is built again. The
  // flags are read through a list of their own, so the check touches one line each.
  if (switchesStale_) {
    // Cleared before the switches are handled, because Resolve sets it again and the next Sync
    // then lists the new kinds.
    switchesStale_ = false;
    switches_.clear();
    for (ColliderRecord* c : colliders_)
      if (c->resolved && c->kind != ColliderRecord::Kind::Character)
        switches_.push_back({&c->collider->isTrigger, c, c->kind == ColliderRecord::Kind::Trigger});
  }
  for (const TriggerSwitch& s : switches_) {
    if (*s.isTrigger == s.built) continue;
    ColliderRecord* c = s.record;
    DetachFromOwner(*c);
    DropObject(*c);
    // With an unchanged owner Resolve would otherwise return early and leave the collider without
    // its new object.
    c->resolved = false;
    Resolve(*c);
  }
  if (allOwnersDirty_) {
    allOwnersDirty_ = false;
    // The full pass covers the waiting colliders too.
    unresolved_.clear();
    for (ColliderRecord* c : colliders_) Resolve(*c);
  } else if (!unresolved_.empty()) {
    const auto pending = std::move(unresolved_);
    unresolved_.clear();
    for (ColliderRecord* c : pending) Resolve(*c);
  }
  // Bodies come last, since the steps above are what add or remove parts and mark them dirty.
  for (BodyRecord* b : bodies_)
    if (b->dirty) Rebuild(*b);
}

// --- poses ------------------------------------------------------------------------

void Records::PullPose(ColliderRecord& r) {
  // Parts have no object of their own; they move with their body.
  if (!r.object) return;
  const uint64_t key = PoseKey(r.collider->GetTransform());
  if (key == r.poseKey) return;
  r.poseKey = key;
  r.object->setWorldTransform(ShapeWorldTransform(*r.collider));
  // Refreshed at once, so queries made before the next step find the collider in its new place.
  world_.updateSingleAabb(r.object.get());
  if (r.leaf) {
    btDbvtVolume bounds = BoundsOf(*r.object);
    standingTriggers_.update(r.leaf, bounds);
  }
}

void Records::PullPoses() {
  // Only colliders whose pose moved (the world's journal), in creation order as ever.
  moved_.clear();
  for (Transform* t : World::Current().TakeMovedPoses()) {
    for (Collider* c : t->GetGameObject()->GetComponents<Collider>())
      if (ColliderRecord* r = colliders_.Find(c->handle_)) moved_.push_back(r);
  }
  // Sorting by serial also puts repeats side by side, which unique needs: an object with two
  // colliders that is listed twice would otherwise be handled twice.
  std::sort(moved_.begin(), moved_.end(), [](const ColliderRecord* a, const ColliderRecord* b) { return a->serial < b->serial; });
  moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
  for (ColliderRecord* c : moved_) PullPose(*c);
  for (BodyRecord* b : bodies_) {
    if (!b->inWorld) continue;
    // Changes to mass, drag or gravity fields are picked up here, even when the body has not
    // moved.
    ApplyParams(*b);
    const Transform* t = b->body->GetTransform();
    const uint64_t key = PoseKey(t);
    if (key == b->poseKey) continue;
    b->poseKey = key;
    const btTransform frame = BodyFrame(t, b->body->centerOfMass);
    b->native->setWorldTransform(frame);
    // A moved dynamic body is a teleport, so its interpolation pose jumps along and it is woken. A
    // kinematic body keeps the old one, because Bullet derives its velocity from the difference.
    if (!b->body->IsKinematic()) {
      b->native->setInterpolationWorldTransform(frame);
      b->native->activate(true);
    }
    world_.updateSingleAabb(b->native.get());
  }
}

void Records::PushPoses() {
  for (BodyRecord* b : bodies_) {
    // Code drives kinematic bodies, and sleeping ones have not moved, so neither writes to its
    // Transform.
    if (!b->inWorld || b->body->IsKinematic() || !b->native->isActive()) continue;
    Transform* t = b->body->GetTransform();
    const btTransform& frame = b->native->getWorldTransform();
    const Quaternion rotation = FromBt(frame.getRotation());
    t->SetRotation(rotation);
    // Steps back from the centre of mass to the object's origin: an upright body at height 5 with
    // an offset of 1 puts the object at 4.
    t->SetPosition(FromBt(frame.getOrigin()) - rotation * b->comOffset);
    // Taken after both writes; an earlier stamp would make PullPoses treat this pose as a move by
    // code and feed it back.
    b->poseKey = PoseKey(t);
  }
}

}  // namespace fw::detail
