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
// Timed work started through a component belongs to it: its coroutines end when the
// object is deactivated or destroyed, its delayed calls when it is destroyed.
//
// A component that does not override Update, LateUpdate or FixedUpdate costs nothing
// per frame after its first: the base hook marks it as one to skip. So an override
// must not call the base version of these three.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/coroutine.h"
#include "engine/core/object.h"

namespace fw {

class Collider;
class GameObject;
class Transform;
class TypeInfo;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* GetGameObject() const { return gameObject_; }
  Transform* GetTransform() const;
  template <class T>
  T* GetComponent() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyPending() const;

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
  virtual void Update() { skipHooks_ |= kSkipUpdate; }
  virtual void LateUpdate() { skipHooks_ |= kSkipLateUpdate; }
  virtual void FixedUpdate() { skipHooks_ |= kSkipFixedUpdate; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class World;

  static constexpr uint8_t kSkipUpdate = 1, kSkipLateUpdate = 2, kSkipFixedUpdate = 4;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enabledNow_ = false;  // OnEnable ran without a matching OnDisable
  bool isTransform_ = false;
  uint8_t skipHooks_ = 0;    // per-frame hooks this component does not override
  int32_t updateSlot_ = -1;  // position in the runtime's update list
};

}  // namespace fw
