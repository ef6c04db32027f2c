// Handles to running tweens. A handle is a small value (slot, generation, world) into
// the runtime's TweenManager; once its tween is finished or killed every method is a
// no-op and IsActive() reads false, so keeping a handle around is always safe.
//
//   fw::DoScale(button, 1.15f, 0.25f).SetEase(fw::Ease::OutBounce).SetRealTime();
//   fw::Tween spin = ...; spin.Kill();
//
// Setters return the handle for chaining. Timing setters (loops, delay, clock) are
// for tweens that run on their own: configure a tween before putting it in a sequence.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tween/ease.h"

namespace fw {

class Object;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // odd loops play backwards
  Incremental,  // each loop goes on from where the last one ended (tweens only)
};

struct TweenId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0: no tween
  uint32_t world = 0;
  bool IsNull() const { return generation == 0; }
  friend bool operator==(const TweenId&, const TweenId&) = default;
};

namespace detail {

class TweenHandleBase {
 public:
  // Alive (playing, paused, or finished but kept by SetAutoKill(false)).
  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, delay excluded: over all loops, or within the current one.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of all loops (infinity when endless), or of one loop.
  float Duration(bool includeLoops = true) const;

  // complete: jump to the end first (OnComplete runs once), then go.
  void Kill(bool complete = false);
  // Jumps to the end value and runs OnComplete; removed unless auto-kill is off.
  void Complete();
  // Back to the start values and playing again (delay included).
  void Restart();
  // Back to the start values, paused.
  void Rewind();

  TweenId Id() const { return id_; }

 protected:
  TweenHandleBase() = default;
  explicit TweenHandleBase(TweenId id) : id_(id) {}

  void DoSetEase(Ease ease);
  void DoSetLoops(int count, LoopType type);
  void DoSetRealTime(bool realTime);
  void DoSetDelay(float seconds);
  void DoSetAutoKill(bool autoKill);
  void DoSetTarget(const Object* target);
  void DoOnUpdate(std::function<void()> fn);
  void DoOnComplete(std::function<void()> fn);
  void DoOnKill(std::function<void()> fn);
  void DoPause();
  void DoPlay();

  TweenId id_;
};

template <class Self>
class TweenControls : public TweenHandleBase {
 public:
  Self& SetEase(Ease ease) { DoSetEase(ease); return self(); }
  // count -1: endless. An endless tween never completes on its own.
  Self& SetLoops(int count, LoopType type = LoopType::Restart) { DoSetLoops(count, type); return self(); }
  // true: real time, runs on while the time scale is 0. Default: the game clock.
  Self& SetRealTime(bool realTime = true) { DoSetRealTime(realTime); return self(); }
  // Seconds before the first loop; the start values are taken when it is over.
  Self& SetDelay(float seconds) { DoSetDelay(seconds); return self(); }
  // Default true: a finished tween goes. False keeps it for Restart()/Rewind().
  Self& SetAutoKill(bool autoKill) { DoSetAutoKill(autoKill); return self(); }
  // The tween ends (without OnComplete) when target is destroyed; KillTweensOf finds it.
  Self& SetTarget(const Object* target) { DoSetTarget(target); return self(); }
  // Every frame the tween shows a new value.
  Self& OnUpdate(std::function<void()> fn) { DoOnUpdate(std::move(fn)); return self(); }
  // Once, when the last loop ends (or Complete()).
  Self& OnComplete(std::function<void()> fn) { DoOnComplete(std::move(fn)); return self(); }
  // When the tween goes for any reason: finished, killed, or its target destroyed.
  Self& OnKill(std::function<void()> fn) { DoOnKill(std::move(fn)); return self(); }
  Self& Pause() { DoPause(); return self(); }
  Self& Play() { DoPlay(); return self(); }

 protected:
  using TweenHandleBase::TweenHandleBase;

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

}  // namespace detail

class Tween : public detail::TweenControls<Tween> {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : TweenControls(id) {}
  friend bool operator==(const Tween& a, const Tween& b) { return a.id_ == b.id_; }
};

}  // namespace fw
