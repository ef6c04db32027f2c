// Inside the tween package: what a handle points at. Game code uses the handles
// (tween.h, sequence.h) and the builders (tweens.h), never these types.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace fw::detail {

inline constexpr double kInfinity = std::numeric_limits<double>::infinity();

class TweenCore {
 public:
  TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;
  virtual ~TweenCore() = default;

  // Seconds of one loop (a sequence works it out from what it holds).
  virtual double LoopDuration() const { return duration; }
  bool Endless() const { return loops < 0 || std::isinf(LoopDuration()); }
  // All loops, delay excluded.
  double Span() const { return Endless() ? kInfinity : LoopDuration() * loops; }

  // Shows the tween q seconds into its loops (0 <= q <= Span()); the first call takes
  // the start values. Called only while every target is alive.
  virtual void RenderAt(double q);
  // Shows the end of the last loop (of the first one when endless).
  virtual void RenderEnd();
  // Back to the start values, when they were taken.
  virtual void Rewind();

  virtual bool TargetsAlive() const { return target.IsNull() || Target() != nullptr; }
  virtual bool Involves(ObjectId object) const { return !target.IsNull() && target == object; }
  // The tweens a sequence drives (they go with it).
  virtual void ForEachChild(const std::function<void(TweenCore&)>& /*fn*/) {}
  virtual bool IsSequence() const { return false; }

  // --- settings ---
  TweenId id;
  TweenCore* parent = nullptr;  // the sequence driving this tween
  float duration = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  float delay = 0;
  bool realTime = false;
  bool autoKill = true;
  ObjectId target;
  std::function<void()> onUpdate, onComplete, onKill;

  // --- state, kept by the manager ---
  int64_t createdFrame = 0;
  double position = 0;     // seconds since it began, delay included
  bool begun = false;      // has had its first tween phase
  bool started = false;    // start values taken
  bool playing = true;     // not paused and not finished
  bool completed = false;
  bool completing = false;  // inside Complete(): its callbacks cannot start another
  bool killed = false;

 protected:
  // fraction: time within loop `loop`, 0..1, before the loop type and ease apply.
  void Show(int64_t loop, double fraction);
  virtual void Capture() {}
  virtual void Apply(float /*progress*/) {}
  // The live target, or null; looked up again only after an object was destroyed.
  Object* Target() const { return targetLookup_.Find(target); }

 private:
  HeldLookup targetLookup_;
};

// Interpolation that lands exactly on a at 0 and on b at 1 (progress may leave [0, 1]
// for overshooting eases and incremental loops).
inline float Mix(float a, float b, float p) { return a * (1 - p) + b * p; }
inline int Mix(int a, int b, float p) {
  return static_cast<int>(std::lround(static_cast<double>(a) * (1 - p) + static_cast<double>(b) * p));
}
inline Vector2 Mix(const Vector2& a, const Vector2& b, float p) { return a * (1 - p) + b * p; }
inline Vector3 Mix(const Vector3& a, const Vector3& b, float p) { return a * (1 - p) + b * p; }
inline Vector4 Mix(const Vector4& a, const Vector4& b, float p) { return a * (1 - p) + b * p; }
inline Color Mix(const Color& a, const Color& b, float p) {
  return {Mix(a.r, b.r, p), Mix(a.g, b.g, p), Mix(a.b, b.b, p), Mix(a.a, b.a, p)};
}

template <class V>
class ValueTween : public TweenCore {
 public:
  std::function<V()> get;
  std::function<void(const V&)> set;
  V start{};
  V end{};

 protected:
  void Capture() override { start = get(); }
  void Apply(float progress) override { set(Mix(start, end, progress)); }
};

// A value of a target object, read and written through the getter and setter it was
// made with (called with the live object only). The object written stays the one it
// was made for: SetTarget may later name another object to kill it by, of any type.
template <class T, class V, class Getter, class Setter>
class TargetTween final : public TweenCore {
 public:
  TargetTween(ObjectId object, Getter getter, Setter setter)
      : object_(object), get_(std::move(getter)), set_(std::move(setter)) {}
  V start{};
  V end{};

 protected:
  void Capture() override {
    T* t = Written();
    start = t ? V(get_(*t)) : V{};
  }
  void Apply(float progress) override {
    if (T* t = Written()) set_(*t, Mix(start, end, progress));
  }

 private:
  T* Written() const { return static_cast<T*>(lookup_.Find(object_)); }

  ObjectId object_;
  HeldLookup lookup_;
  Getter get_;
  Setter set_;
};

// Runs a callback from a copy, so it may replace or kill its own tween while it runs.
inline void Call(const std::function<void()>& fn) {
  if (!fn) return;
  auto copy = fn;
  copy();
}

// Registers a new tween with the current runtime's manager.
TweenId AddTween(std::unique_ptr<TweenCore> core);

}  // namespace fw::detail
