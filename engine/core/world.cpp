/*
 * Runs one game frame by frame and owns its root objects and services. Step advances time once,
 * then leads posted work, Starts, fixed steps and the per-frame hooks through a set order. Destroy
 * only queues ids, and the queue is worked off after the last hooks of the frame, so code running
 * earlier in it can still use a doomed object. Update lists hold raw component pointers, and each
 * component remembers its slot in them; slots are renumbered only at the end of the frame.
 * Teardown takes objects before services.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/game_object.h"

namespace fw {

namespace {
constexpr double kMaxFrameDelta = 1.0 / 3.0;  // a stalled frame does not become a physics avalanche
// Repeated additions can leave the accumulator a hair under a whole step; this slack lets that
// step run now instead of a frame late.
constexpr double kFixedEpsilon = 1e-9;
}  // namespace

World::World(std::unique_ptr<Clock> clock, LocalDateTime clockStart, uint64_t seed)
    : objects_(nextWorld_++), clock_(std::move(clock)), random_(seed) {
  if (current_) {
    std::fprintf(stderr, "a second runtime was created while one is running\n");
    std::abort();
  }
  current_ = this;
  Time::current_ = &time_;
  ObjectTable::current_ = &objects_;
  // The simulated clock keeps a pointer to time_, which is declared before clock_ and therefore
  // outlives it.
  if (!clock_) clock_ = std::make_unique<SimulatedClock>(clockStart, &time_);
}

// The current pointers are cleared last, because destroy hooks and service destructors may still
// ask for the current world, time or object table. Both teardown calls do no harm when a derived
// class has already made them.
World::~World() {
  DestroyAllObjects();
  DestroyServices();
  current_ = nullptr;
  Time::current_ = nullptr;
  ObjectTable::current_ = nullptr;
}

void World::DestroyAllObjects() {
  // Objects first (their OnDestroy may still talk to services), then timed work.
  for (int pass = 0; pass < 8 && !roots_.empty(); ++pass) {
    // Hooks run over a copy of the pointers, since an OnDestroy that adds a root may reallocate
    // roots_. No root is freed by this loop until the hooks of all of them have run.
    std::vector<GameObject*> roots;
    for (auto& r : roots_) roots.push_back(r.get());
    for (GameObject* r : roots) CallDestroyHooks(r);
    roots_.clear();
  }
  roots_.clear();
  destroyQueue_.clear();
  pendingStarts_.clear();
  coroutines_.Clear();
  calls_.Clear();
}

// serviceOrder_ keeps raw pointers to services already freed until it is cleared at the end, so
// ForEachService must not run from a service's destructor.
void World::DestroyServices() {
  // Newest first: a service may use the ones created before it.
  while (!services_.empty()) services_.pop_back();
  serviceOrder_.clear();
}

World& World::Current() {
  assert(current_ && "no runtime is running");
  return *current_;
}

// A negative scale counts as 0. At 0, scaled time and fixed steps stand still while Update keeps
// running with a deltaTime of 0. Setting the same scale again emits no signal.
void World::SetTimeScale(float scale) {
  if (scale < 0) scale = 0;
  if (time_.timeScale == scale) return;
  time_.timeScale = scale;
  timeScaleChanged.Emit(scale);
}

void World::Post(std::function<void()> fn) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fn));
}

// The work is swapped out under the lock and run outside it, so a callback may call Post without
// deadlocking; what it posts waits for the next frame.
void World::DrainPosted() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(postedMutex_);
    work.swap(posted_);
  }
  for (auto& fn : work) fn();
}

Service* World::FindService(std::type_index type) const {
  for (const auto& [t, s] : services_)
    if (t == type) return s.get();
  return nullptr;
}

void World::AddService(std::type_index type, std::unique_ptr<Service> service) {
  Service* raw = service.get();
  services_.emplace_back(type, std::move(service));
  // upper_bound places a service after those of equal Order, so ties run in creation order: with
  // orders 0, 10, 20, a new 10 goes third.
  auto pos = std::upper_bound(serviceOrder_.begin(), serviceOrder_.end(), raw,
                              [](const Service* a, const Service* b) { return a->Order() < b->Order(); });
  serviceOrder_.insert(pos, raw);
}

void World::ForEachService(const std::function<void(Service&)>& fn) {
  // A service may create another one while it runs.
  const auto order = serviceOrder_;
  for (Service* s : order) fn(*s);
}

void World::Step(double deltaSeconds) {
  const double dt = std::clamp(deltaSeconds, 0.0, kMaxFrameDelta);
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.deltaTime = static_cast<float>(dt * time_.timeScale);
  time_.unscaledTime += dt;
  time_.time += dt * time_.timeScale;

  DrainPosted();
  ForEachService([](Service& s) { s.BeginFrame(); });
  RunPendingStarts();

  // Time left over carries to the next frame. With a fixed step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01; a frame shorter than the step may run none.
  fixedAccumulator_ += dt * time_.timeScale;
  while (fixedAccumulator_ + kFixedEpsilon >= time_.fixedDeltaTime) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    RunHook<kFixed>();
    const float step = time_.fixedDeltaTime;
    ForEachService([step](Service& s) { s.FixedStep(step); });
    time_.inFixedStep = false;
  }

  RunHook<kUpdate>();
  coroutines_.ResumeAll();
  calls_.Run(time_.time);
  ForEachService([](Service& s) { s.Update(); });
  RunHook<kLate>();
  ForEachService([](Service& s) { s.LateUpdate(); });
  // Components queued since the first pass, for instance by an Update, get their Start in the same
  // frame.
  RunPendingStarts();

  // Compaction comes after the destruction that leaves holes in the lists, and outside RunHook,
  // whose indices it would shift.
  ProcessDestroyQueue();
  OnDestroyedObjectsGone();
  CompactComponents();
  ForEachService([](Service& s) { s.EndFrame(); });
  OnFrameEnd();
}

void World::RunFrames(int frames, double deltaSeconds) {
  for (int i = 0; i < frames; ++i) Step(deltaSeconds);
}

// Counts unscaled time as Step clamps it: one second in frames of 1.0 takes three frames of 1/3.
// deltaSeconds must be above 0 or the end is never reached. The small slack spares an extra frame
// when the sum rounds just below the end.
void World::RunFor(double seconds, double deltaSeconds) {
  const double end = time_.unscaledTime + seconds - 1e-9;
  while (time_.unscaledTime < end) Step(deltaSeconds);
}

template <int List>
void World::RunHook() {
  // Components added during the pass wait for the next one.
  const auto& components = hookLists_[List];
  const size_t n = components.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components[i];
    // Checked right before each call, so a component that an earlier one in this pass disabled or
    // destroyed is skipped. Null marks a slot emptied since the last compaction.
    if (!c || c->state_ != LifeState::Started || !c->enabled_) continue;
    const GameObject* o = c->gameObject_;
    if (!o || !o->activeInHierarchy_ || o->destroyPending_) continue;
    if constexpr (List == kUpdate) {
      c->Update();
    } else if constexpr (List == kLate) {
      c->LateUpdate();
    } else {
      c->FixedUpdate();
    }
  }
}

void World::RunPendingStarts() {
  // By index: a Start may create objects whose Start then runs in this same pass.
  for (size_t i = 0; i < pendingStarts_.size(); ++i)
    if (Component* c = pendingStarts_[i].Get()) c->RunStart();
  pendingStarts_.clear();
}

void World::QueueStart(Component* component) { pendingStarts_.emplace_back(component); }

// Clearing journaled_ along with the swap keeps flag and list in step: a transform is flagged only
// while it is in movedPoses_.
std::vector<Transform*> World::TakeMovedPoses() {
  std::vector<Transform*> moved;
  moved.swap(movedPoses_);
  for (Transform* t : moved) t->journaled_ = false;
  return moved;
}

void World::ForgetMovedPose(Transform* transform) {
  std::erase(movedPoses_, transform);
  transform->journaled_ = false;
}

// Bit n of hooks_ stands for list n, so a mask of 5 joins the Update list (0) and the FixedUpdate
// list (2).
void World::RegisterComponent(Component* component) {
  for (int list = 0; list < kHookLists; ++list) {
    if (!(component->hooks_ & (1 << list))) continue;
    component->hookSlots_[list] = static_cast<int32_t>(hookLists_[list].size());
    hookLists_[list].push_back(component);
  }
}

// The slot is nulled, not erased, because RunHook may be walking the list by index. Setting
// hookSlots_ to -1 makes a second call do nothing.
void World::UnregisterComponent(Component* component) {
  for (int list = 0; list < kHookLists; ++list) {
    const int32_t slot = std::exchange(component->hookSlots_[list], -1);
    if (slot < 0) continue;
    auto& components = hookLists_[list];
    if (static_cast<size_t>(slot) < components.size() && components[slot] == component) {
      components[slot] = nullptr;
      hookListsHaveHoles_ = true;
    }
  }
}

void World::CompactComponents() {
  if (!hookListsHaveHoles_) return;
  for (int list = 0; list < kHookLists; ++list) {
    auto& components = hookLists_[list];
    std::erase(components, nullptr);
    // Order is kept but slots move: in A, null, B the slot of B goes from 2 to 1, and
    // UnregisterComponent relies on that number.
    for (size_t i = 0; i < components.size(); ++i) components[i]->hookSlots_[list] = static_cast<int32_t>(i);
  }
  hookListsHaveHoles_ = false;
}

void World::AddRoot(std::unique_ptr<GameObject> object) { roots_.push_back(std::move(object)); }

// Ownership passes to the caller, who frees the object by dropping the result; null when the
// object is not a root.
std::unique_ptr<GameObject> World::TakeRoot(GameObject* object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [object](const auto& r) { return r.get() == object; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// Only DestroySceneObjects spares kept roots; DestroyAllObjects takes them too.
void World::MarkKept(GameObject* root) { root->kept_ = true; }

void World::Destroy(GameObject* object, float delay) {
  if (delay > 0) {
    // A delayed object is not marked, so it keeps updating until due, in scaled time: at time 10 a
    // delay of 2.5 falls due at 12.5.
    destroyQueue_.push_back({object->Id(), time_.time + delay});
    return;
  }
  if (object->destroyPending_) return;
  // The whole subtree goes with it; its components stop updating from now on.
  std::vector<GameObject*> stack{object};
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyPending_ = true;
    for (auto& c : o->children_) stack.push_back(c.get());
  }
  destroyQueue_.push_back({object->Id(), 0});
}

// Only the id is queued, so the component keeps updating until the queue is processed.
void World::Destroy(Component* component) {
  if (component->isTransform_) {
    log_.Error("A transform cannot be destroyed; destroy its object instead: '" +
               component->GetGameObject()->Name() + "'");
    return;
  }
  destroyQueue_.push_back({component->Id(), 0});
}

void World::CallDestroyHooks(GameObject* object) {
  // OnDisable top down, then OnDestroy children first.
  object->destroyPending_ = true;
  // Indexed loops, because a hook may add components or children and reallocate these vectors.
  for (size_t i = 0; i < object->components_.size(); ++i) {
    Component* c = object->components_[i].get();
    c->StopCoroutinesAndCalls();
    c->RunDisable();
  }
  for (size_t i = 0; i < object->children_.size(); ++i) CallDestroyHooks(object->children_[i].get());
  for (size_t i = 0; i < object->components_.size(); ++i) object->components_[i]->RunDestroy();
}

void World::DestroyImmediate(GameObject* object) {
  CallDestroyHooks(object);
  // The object leaves its owner's list before it is freed, so its destructor never runs in the
  // middle of that list's erase.
  std::unique_ptr<GameObject> owned;
  if (GameObject* parent = object->parent_) {
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [object](const auto& c) { return c.get() == object; });
    if (it != siblings.end()) {
      owned = std::move(*it);
      siblings.erase(it);
    }
  } else {
    owned = TakeRoot(object);
  }
  owned.reset();
}

void World::ProcessDestroyQueue() {
  // Hooks may destroy more objects; those go in this same pass.
  for (size_t guard = 0; guard < 64; ++guard) {
    // The queue is split before any hook runs, since hooks may push to it. After 64 rounds,
    // whatever is still queued waits for the next frame.
    std::vector<ObjectId> due;
    std::vector<PendingDestroy> later;
    for (const auto& p : destroyQueue_) {
      if (p.due <= time_.time + 1e-7) {
        due.push_back(p.id);
      } else {
        later.push_back(p);
      }
    }
    destroyQueue_ = std::move(later);
    if (due.empty()) return;
    for (ObjectId id : due) {
      // An object may already have gone with its parent earlier in this pass; a null result fails
      // both casts and is skipped.
      Object* o = objects_.Find(id);
      if (auto* go = dynamic_cast<GameObject*>(o)) {
        DestroyImmediate(go);
      } else if (auto* c = dynamic_cast<Component*>(o)) {
        GameObject* owner = c->gameObject_;
        c->StopCoroutinesAndCalls();
        c->RunDisable();
        c->RunDestroy();
        auto& list = owner->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
      }
    }
  }
}

void World::DestroySceneObjects() {
  // Collected first because DestroyImmediate erases from roots_.
  std::vector<GameObject*> doomed;
  for (auto& r : roots_)
    if (!r->kept_) doomed.push_back(r.get());
  for (GameObject* r : doomed) {
    if (objects_.Find(r->Id()) == r) DestroyImmediate(r);
  }
}

}  // namespace fw
