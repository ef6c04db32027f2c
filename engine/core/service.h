// A part of the engine that lives as long as its runtime and takes part in the
// frame: physics, tweens, audio, the UI event system... Services are created on
// first use (Runtime::Get<S>(), engine/scene) and destroyed, in reverse order of creation, after
// every object of the runtime is gone.
#pragma once

namespace fw {

class World;

class Service {
 public:
  virtual ~Service() = default;
  // Lower runs first within each phase.
  virtual int Order() const { return 0; }
  virtual void BeginFrame() {}             // after host callbacks, before any Start/Update
  virtual void FixedStep(float /*dt*/) {}  // after every FixedUpdate of one physics step
  virtual void Update() {}                 // after every Update, coroutine and delayed call
  virtual void LateUpdate() {}             // after every LateUpdate
  virtual void EndFrame() {}               // after destroyed objects are gone and scenes switched
};

}  // namespace fw
