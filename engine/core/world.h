// The world of one running game: its objects and their update lists, time, the
// log, random numbers, timed work and the services that take part in the frame.
// It knows nothing of scenes, the store or input; the Runtime (engine/scene) builds
// on it and adds them. Exactly one world is current at a time.
//
// One frame (Step):
//   host callbacks and other posted work -> services' BeginFrame -> pending Starts
//   -> fixed steps (FixedUpdate, services' FixedStep: physics, triggers)
//   -> Update -> coroutines -> delayed calls -> services' Update (tweens)
//   -> LateUpdate -> services' LateUpdate -> pending Starts (before drawing)
//   -> end of frame: destroyed objects go, the layer above switches scenes,
//      services' EndFrame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/coroutine.h"
#include "engine/core/delayed_calls.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/core/signal.h"
#include "engine/core/time.h"

namespace fw {

class Component;
class GameObject;
class Transform;

class World {
  friend class GameObject;

 public:
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static World* CurrentOrNull() { return current_; }

  // One frame that lasted deltaSeconds of real time.
  void Step(double deltaSeconds);
  void RunFrames(int frames, double deltaSeconds = 1.0 / 60.0);
  // Frames of deltaSeconds until at least `seconds` of real time have passed.
  void RunFor(double seconds, double deltaSeconds = 1.0 / 60.0);

  ObjectTable& Objects() { return objects_; }
  Log& GetLog() { return log_; }
  const TimeState& GetTime() const { return time_; }
  void SetTimeScale(float scale);
  Clock& GetClock() { return *clock_; }
  LocalDateTime Now() const { return clock_->Now(); }
  Random& GetRandom() { return random_; }
  CoroutineScheduler& Coroutines() { return coroutines_; }
  DelayedCalls& Calls() { return calls_; }

  // Runs fn on the main thread before the next frame. Safe from any thread.
  void Post(std::function<void()> fn);

  // The game asked to quit (the front end decides what that means).
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  Signal<float> timeScaleChanged;

  // --- used by the object layer -----------------------------------------------
  const std::vector<std::unique_ptr<GameObject>>& Roots() const { return roots_; }
  void AddRoot(std::unique_ptr<GameObject> object);
  std::unique_ptr<GameObject> TakeRoot(GameObject* object);
  void MarkKept(GameObject* root);
  void Destroy(GameObject* object, float delay);
  void Destroy(Component* component);
  void DestroyImmediate(GameObject* object);
  // Destroys every root that is not kept across scene loads.
  void DestroySceneObjects();
  void RegisterComponent(Component* component);
  void UnregisterComponent(Component* component);
  void QueueStart(Component* component);
  // The watched transforms whose world pose moved since the journal was last taken
  // (Transform::Watch), in the order they moved.
  std::vector<Transform*> TakeMovedPoses();
  void ForgetMovedPose(Transform* transform);

 protected:
  World(std::unique_ptr<Clock> clock, LocalDateTime clockStart, uint64_t seed);
  virtual ~World();

  // Services are type-erased here; the layer above creates them (Runtime::Get<S>).
  Service* FindService(std::type_index type) const;
  void AddService(std::type_index type, std::unique_ptr<Service> service);

  // Called by the layer above while tearing down, in this order.
  void DestroyAllObjects();
  void DestroyServices();

  // Extension points of the frame for the layer above.
  virtual void OnDestroyedObjectsGone() {}  // before the update lists are compacted
  virtual void OnFrameEnd() {}              // after the services' EndFrame
  void ProcessDestroyQueue();

 private:
  template <int List>
  void RunHook();
  void RunPendingStarts();
  void CompactComponents();
  void DrainPosted();
  void ForEachService(const std::function<void(Service&)>& fn);
  static void CallDestroyHooks(GameObject* object);

  static inline World* current_ = nullptr;
  static inline uint32_t nextWorld_ = 1;

  ObjectTable objects_;
  Log log_;
  TimeState time_;
  std::unique_ptr<Clock> clock_;
  Random random_;
  CoroutineScheduler coroutines_;
  DelayedCalls calls_;
  bool quitRequested_ = false;
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<GameObject>> roots_;
  // The components with each per-frame hook (see HookMask), in the order they were
  // added; null where destroyed until the end of the frame.
  enum { kUpdate, kLate, kFixed, kHookLists };
  std::vector<Component*> hookLists_[kHookLists];
  bool hookListsHaveHoles_ = false;
  std::vector<Ref<Component>> pendingStarts_;
  friend class Transform;
  std::vector<Transform*> movedPoses_;
  struct PendingDestroy {
    ObjectId id;
    double due;
  };
  std::vector<PendingDestroy> destroyQueue_;

  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;

  std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;  // creation order
  std::vector<Service*> serviceOrder_;                                       // by Order()
};

}  // namespace fw
