// The Runtime owns everything of one running game: objects, scenes, time, the
// store, the log, random numbers, input, resources and the services (physics,
// tweens, audio, UI...). Exactly one is current at a time; every test builds a
// fresh one, so nothing leaks from one test to the next.
//
// One frame (Step):
//   host callbacks and other posted work -> services' BeginFrame -> pending Starts
//   -> fixed steps (FixedUpdate, services' FixedStep: physics, triggers)
//   -> Update -> coroutines -> delayed calls -> services' Update (tweens)
//   -> LateUpdate -> services' LateUpdate -> pending Starts (before drawing)
//   -> end of frame: destroyed objects go, a requested scene switches, services' EndFrame.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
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
#include "engine/input/input.h"
#include "engine/store/store.h"

namespace fw {

class Component;
class GameObject;
class Resources;
class SceneManager;

struct RuntimeOptions {
  std::filesystem::path assetsDir;  // empty: $FAREWAY_ASSETS, else the source tree's assets/
  std::vector<std::filesystem::path> extraAssetsDirs;  // looked in after assetsDir
  std::unique_ptr<Store> store;     // null: a store in memory
  std::unique_ptr<Clock> clock;     // null: simulated, from clockStart
  LocalDateTime clockStart = MakeDateTime(2026, 1, 1, 9, 0, 0);
  uint64_t seed = 1;
  std::string systemLanguage = "en-US";  // the device's language tag
};

class Runtime {
  friend class GameObject;

 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* CurrentOrNull();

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
  Input& GetInput() { return input_; }
  Store& GetStore() { return *store_; }
  Resources& GetResources() { return *resources_; }
  SceneManager& Scenes() { return *scenes_; }
  CoroutineScheduler& Coroutines() { return coroutines_; }
  DelayedCalls& Calls() { return calls_; }
  const std::string& SystemLanguage() const { return systemLanguage_; }

  // Runs fn on the main thread before the next frame. Safe from any thread.
  void Post(std::function<void()> fn);

  // The service of type S, created on first use.
  template <class S>
  S& Get();
  template <class S>
  S* Find() const;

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

 private:
  void RunPendingStarts();
  void ProcessDestroyQueue();
  void CompactComponents();
  void DrainPosted();
  void ForEachService(const std::function<void(Service&)>& fn);
  void AddService(std::type_index type, std::unique_ptr<Service> service);
  static void CallDestroyHooks(GameObject* object);

  static inline Runtime* current_ = nullptr;
  static inline uint32_t nextWorld_ = 1;

  ObjectTable objects_;
  Log log_;
  TimeState time_;
  std::unique_ptr<Clock> clock_;
  Random random_;
  Input input_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Resources> resources_;
  std::unique_ptr<SceneManager> scenes_;
  CoroutineScheduler coroutines_;
  DelayedCalls calls_;
  std::string systemLanguage_;
  bool quitRequested_ = false;
  double fixedAccumulator_ = 0;

  std::vector<std::unique_ptr<GameObject>> roots_;
  std::vector<Component*> components_;  // update order; null where destroyed
  bool componentsHaveHoles_ = false;
  std::vector<Ref<Component>> pendingStarts_;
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

template <class S>
S& Runtime::Get() {
  if (S* s = Find<S>()) return *s;
  auto service = std::make_unique<S>(*this);
  S* raw = service.get();
  AddService(std::type_index(typeid(S)), std::move(service));
  return *raw;
}

template <class S>
S* Runtime::Find() const {
  const std::type_index type(typeid(S));
  for (const auto& [t, s] : services_)
    if (t == type) return static_cast<S*>(s.get());
  return nullptr;
}

}  // namespace fw
