// Drives every tween of a runtime, once per frame, after component Updates,
// coroutines and delayed calls. A tween created in frame N takes its start values
// and shows progress 0 in frame N's tween phase, then advances by each frame's delta
// (game or real, per tween) from frame N+1 on: a 0.3 s tween ends, and runs its
// OnComplete, on the frame where 0.3 s have passed since it was made.
//
// Tweens run in creation order, so of two tweens on the same value the newer wins.
// A tween whose target is destroyed goes at the next tween phase, without OnComplete.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/service.h"
#include "engine/core/slot_pool.h"
#include "engine/tween/tween.h"

namespace fw {

class Runtime;

namespace detail {
class TweenCore;
}

class TweenManager final : public Service {
 public:
  explicit TweenManager(Runtime& runtime);
  ~TweenManager() override;

  void Update() override;

  // Tweens and sequences running on their own (not those inside a sequence).
  size_t Count() const;
  // Kills every tween of target, and every sequence driving one; returns how many went.
  int KillTweensOf(ObjectId target, bool complete = false);
  void KillAll(bool complete = false);

  // --- for the tween handles ---------------------------------------------------
  TweenId Add(std::unique_ptr<detail::TweenCore> core);
  detail::TweenCore* Resolve(TweenId id) const;
  void Kill(detail::TweenCore& core, bool complete = false);
  void Complete(detail::TweenCore& core);
  void Restart(detail::TweenCore& core);
  void Rewind(detail::TweenCore& core);

 private:
  void Advance(detail::TweenCore& core, double dt);
  void Finish(detail::TweenCore& core);
  void Release(detail::TweenCore& core);

  Runtime& runtime_;
  uint32_t world_;
  SlotPool<std::unique_ptr<detail::TweenCore>> slots_;
  std::vector<detail::TweenCore*> order_;  // creation order; killed and nested ones swept after each phase
  // Killed tweens wait here until the phase is over: one may be running a callback.
  std::vector<std::unique_ptr<detail::TweenCore>> graveyard_;
};

}  // namespace fw
