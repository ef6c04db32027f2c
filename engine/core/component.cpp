/*
 * Moves a component through its life states, running each hook on its transition, and ties its
 * coroutines and delayed calls to the world under its object id. Activate wakes and then enables;
 * enabling for the first time queues Start with the world, and RunStart checks again whether it is
 * still due. The state changes before the hook runs, so a hook that calls back into these methods
 * sees the new state and cannot repeat the transition.
 */
#include "engine/core/component.h"

#include <typeinfo>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/core/type_registry.h"

namespace fw {

Component::~Component() {
  // A component may be destroyed when no world exists, so the lookup must accept null.
  if (World* rt = World::CurrentOrNull()) rt->UnregisterComponent(this);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

bool Component::IsDestroyPending() const { return gameObject_ && gameObject_->IsDestroyPending(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (enabled) {
    // On an inactive object this does nothing, and only the flag is kept for a later activation.
    Activate();
  } else {
    RunDisable();
  }
}

// --- transitions -------------------------------------------------------------------

void Component::RunAwake() {
  if (state_ != LifeState::Created) return;
  state_ = LifeState::Awake;
  Awake();
}

void Component::RunEnable() {
  if (state_ == LifeState::Awake) {
    state_ = LifeState::Enabled;
    OnEnable();
    // OnEnable may already have disabled the component again. The queued Start is then stale, and
    // RunStart drops it by its state check.
    World::Current().QueueStart(this);
  } else if (state_ == LifeState::Stopped) {
    state_ = LifeState::Started;
    OnEnable();
  }
}

void Component::RunStart() {
  // A component disabled before its Start is back in Awake, so its next enabling queues Start
  // again. Should it be queued twice, the second run finds Started and returns.
  if (state_ != LifeState::Enabled || !IsActiveAndEnabled() || IsDestroyPending()) return;
  state_ = LifeState::Started;
  Start();
}

void Component::RunDisable() {
  if (state_ == LifeState::Enabled) {
    // Going back to Awake, not Stopped, keeps Start due for the next enabling.
    state_ = LifeState::Awake;
  } else if (state_ == LifeState::Started) {
    state_ = LifeState::Stopped;
  } else {
    return;
  }
  OnDisable();
}

void Component::RunDestroy() {
  // Read before the state is overwritten. OnDisable is not run from here, and RunDisable does
  // nothing once the state is Destroyed, so it has to come first.
  const bool woke = state_ != LifeState::Created && state_ != LifeState::Destroyed;
  state_ = LifeState::Destroyed;
  if (woke && !isTransform_) OnDestroy();
}

void Component::Activate() {
  if (!gameObject_ || !gameObject_->ActiveInHierarchy() || gameObject_->building_) return;
  RunAwake();
  // Awake may have disabled this component or deactivated its object.
  if (enabled_ && gameObject_->ActiveInHierarchy()) RunEnable();
}

void Component::StopCoroutinesAndCalls() {
  World& world = World::Current();
  world.Coroutines().StopAll(Id());
  world.Calls().CancelAll(Id());
}

// typeid looks up the dynamic type, so while the base constructor or destructor runs this finds
// Component and not the derived type.
const TypeInfo* Component::GetTypeInfo() const { return TypeRegistry::Global().Find(typeid(*this)); }

std::string_view Component::TypeName() const {
  const TypeInfo* info = GetTypeInfo();
  return info ? std::string_view(info->Name()) : std::string_view("Component");
}

CoroutineHandle Component::StartCoroutine(Coroutine coroutine) {
  // Only the object must be active; a disabled component can still start coroutines.
  if (!gameObject_ || !gameObject_->ActiveInHierarchy()) {
    LogError("Coroutine could not be started: game object '" +
             (gameObject_ ? gameObject_->Name() : std::string("?")) + "' is inactive");
    return {};
  }
  return World::Current().Coroutines().Start(Id(), std::move(coroutine));
}

void Component::StopCoroutine(CoroutineHandle handle) { World::Current().Coroutines().Stop(handle); }

void Component::StopAllCoroutines() { World::Current().Coroutines().StopAll(Id()); }

void Component::Invoke(std::function<void()> call, float delay) {
  World& rt = World::Current();
  rt.Calls().Add(Id(), rt.GetTime().time + delay, 0, std::move(call));
}

void Component::InvokeRepeating(std::function<void()> call, float delay, float rate) {
  World& rt = World::Current();
  if (rate <= 0) {
    LogError("InvokeRepeating on '" + gameObject_->Name() + "': rate must be above 0; called once");
  }
  // A repeat rate of 0 means a single call, the same value Invoke passes.
  rt.Calls().Add(Id(), rt.GetTime().time + delay, rate > 0 ? rate : 0, std::move(call));
}

void Component::CancelInvoke() { World::Current().Calls().CancelAll(Id()); }

}  // namespace fw
