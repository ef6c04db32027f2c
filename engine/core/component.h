// Behaviour attached to a game object. The runtime calls the hooks below:
//
//   Awake        once, when the object is first active (during instantiation when it
//                is created active; at its first activation when created inactive)
//   OnEnable     each time the component becomes active and enabled
//   Start        once, before its first Update (and before the frame is drawn)
//   FixedUpdate  every physics step (0.02 s of game time)
//   Update       every frame while active and enabled; LateUpdate after all Updates
//   OnTriggerEnter  when a collider enters a trigger of this object
//   OnDisable    when it stops being active and enabled
//   OnDestroy    when it is destroyed (only if Awake ran)
//
// Each hook runs from one transition of the component's LifeState (below), and only
// from there; the object tree and the world drive those transitions.
//
// Timed work started through a component belongs to it: its coroutines end when the
// object is deactivated or destroyed, its delayed calls when it is destroyed.
//
// A component costs nothing per frame unless its type overrides Update, LateUpdate or
// FixedUpdate: AddComponent<T> and the prefab factory read which of the three T
// overrides, and the world lists the component only for those. (One made elsewhere
// and handed to AddComponent ready-made is listed for all three.)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace fw {

class Collider;
class GameObject;
class Transform;
class TypeInfo;

// Where a component is in its life. Start runs once, so a component that was
// disabled after starting is Stopped, not Awake.
enum class LifeState : uint8_t {
  Created,    // attached; Awake has not run
  Awake,      // Awake ran; not enabled, never started
  Enabled,    // OnEnable ran; Start is due
  Started,    // enabled and started
  Stopped,    // started, then OnDisable ran
  Destroyed,  // OnDestroy ran (or its object went before it ever woke)
};

// The per-frame hooks a component type overrides.
enum HookMask : uint8_t {
  kNoHooks = 0,
  kHookUpdate = 1,
  kHookLateUpdate = 2,
  kHookFixedUpdate = 4,
  kAllHooks = 7,
};

template <class T>
constexpr HookMask HooksOf();

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const { return transform_; }
  template <class T>
  T* GetComponent() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyPending() const;
  LifeState State() const { return state_; }

  // The registered type of this component (prefab name, fields), or null.
  const TypeInfo* GetTypeInfo() const;
  std::string_view TypeName() const;

  // Runs the coroutine at once up to its first wait; the runtime resumes it later.
  CoroutineHandle StartCoroutine(Coroutine coroutine);
  void StopCoroutine(CoroutineHandle handle);
  void StopAllCoroutines();

  // Calls on game time, dropped when this component is destroyed.
  void Invoke(std::function<void()> call, float delay);
  void InvokeRepeating(std::function<void()> call, float delay, float rate);
  void CancelInvoke();

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;
  template <class T>
  friend std::unique_ptr<T> NewComponent();

  // The transitions, each the only caller of its hook. They do nothing from a state
  // the transition does not start in.
  void RunAwake();    // Created -> Awake
  void RunEnable();   // Awake -> Enabled, Stopped -> Started; queues Start when due
  void RunStart();    // Enabled -> Started
  void RunDisable();  // Enabled -> Awake, Started -> Stopped
  void RunDestroy();  // -> Destroyed; OnDestroy if Awake ran
  // Awake when not yet, then OnEnable when enabled and the object is (still) active.
  void Activate();
  void StopCoroutinesAndCalls();

  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's, kept by GameObject
  bool enabled_ = true;
  bool isTransform_ = false;
  LifeState state_ = LifeState::Created;
  uint8_t hooks_ = kAllHooks;
  int32_t hookSlots_[3] = {-1, -1, -1};  // positions in the world's per-hook lists
};

namespace detail {
// &HookProbe<T>::Update names the nearest override of Update for T (Component's own
// when there is none). The probe derives from T, so protected overrides are in reach;
// one it cannot name (private, ambiguous) counts as an override.
template <class T>
struct HookProbe : T {
  using Base = void (Component::*)();
  static constexpr HookMask Mask() {
    int mask = kNoHooks;
    if constexpr (!requires { requires std::is_same_v<decltype(&HookProbe::Update), Base>; }) mask |= kHookUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&HookProbe::LateUpdate), Base>; })
      mask |= kHookLateUpdate;
    if constexpr (!requires { requires std::is_same_v<decltype(&HookProbe::FixedUpdate), Base>; })
      mask |= kHookFixedUpdate;
    return static_cast<HookMask>(mask);
  }
};
}  // namespace detail

// A final type cannot be probed; it is taken to have every hook.
template <class T>
constexpr HookMask HooksOf() {
  if constexpr (std::is_final_v<T>) {
    return kAllHooks;
  } else {
    return detail::HookProbe<T>::Mask();
  }
}

// A new component of type T that knows which per-frame hooks T has.
template <class T>
std::unique_ptr<T> NewComponent() {
  auto component = std::make_unique<T>();
  component->hooks_ = HooksOf<T>();
  return component;
}

}  // namespace fw
