#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <utility>

#include "engine/scene/runtime.h"
#include "engine/tween/tween_core.h"

namespace fw {

using detail::Call;

namespace {

// Frame deltas are floats summed in double: a tween is done when less than this is left,
// so 18 frames of 1/60 s end a 0.3 s tween whatever the rounding.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

TweenManager::TweenManager(Runtime& runtime) : runtime_(runtime), world_(runtime.Objects().World()) {}

// Every object is gone by now: nothing is touched, no callback runs.
TweenManager::~TweenManager() = default;

TweenId TweenManager::Add(std::unique_ptr<detail::TweenCore> core) {
  detail::TweenCore* raw = core.get();
  const SlotHandle h = slots_.Add(std::move(core));
  raw->id = TweenId{h.index, h.generation, world_};
  raw->createdFrame = runtime_.GetTime().frameCount;
  order_.push_back(raw);
  return raw->id;
}

detail::TweenCore* TweenManager::Resolve(TweenId id) const {
  if (id.IsNull() || id.world != world_) return nullptr;
  const auto* found = slots_.Find({id.index, id.generation});
  return found ? found->get() : nullptr;
}

size_t TweenManager::Count() const {
  return static_cast<size_t>(std::count_if(order_.begin(), order_.end(),
                                           [](const detail::TweenCore* c) { return !c->killed && !c->parent; }));
}

void TweenManager::Update() {
  const TimeState& time = runtime_.GetTime();
  // By index: callbacks may create tweens, which then begin in this same phase.
  for (size_t i = 0; i < order_.size(); ++i) {
    detail::TweenCore& c = *order_[i];
    if (c.killed || c.parent) continue;
    if (!c.TargetsAlive()) {
      Kill(c);
      continue;
    }
    if (!c.playing) continue;
    if (!c.begun) {
      c.begun = true;
      Advance(c, 0);
      // Made before this frame (between frames, or after the last tween phase): its
      // first delta is this frame's.
      if (c.createdFrame == time.frameCount || !c.playing) continue;
    }
    Advance(c, c.realTime ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(order_, [](const detail::TweenCore* c) { return c->killed || c->parent; });
  auto dead = std::move(graveyard_);
  graveyard_.clear();
  dead.clear();
}

void TweenManager::Advance(detail::TweenCore& c, double dt) {
  c.position += dt;
  double q = c.position - c.delay;
  if (q < -kTimeEpsilon) return;  // still waiting
  q = std::max(q, 0.0);
  const bool done = !c.Endless() && q >= c.Span() - kTimeEpsilon;
  if (done) {
    q = c.Span();
    c.position = c.delay + q;
  }
  const double at = c.position;
  // A callback may have killed, completed, paused or restarted the tween meanwhile.
  auto moved = [&c, at] { return c.killed || !c.playing || c.position != at; };
  c.RenderAt(q);
  if (moved()) return;
  Call(c.onUpdate);
  if (moved() || !done) return;
  Finish(c);
}

void TweenManager::Finish(detail::TweenCore& c) {
  c.completed = true;
  c.playing = false;
  Call(c.onComplete);
  // OnComplete may have restarted it.
  if (!c.killed && c.completed && c.autoKill) Kill(c);
}

void TweenManager::Complete(detail::TweenCore& c) {
  if (c.killed || c.completed || c.completing || c.parent) return;
  if (!c.TargetsAlive()) {
    Kill(c);
    return;
  }
  c.completing = true;
  c.begun = true;
  if (c.Endless()) {
    c.RenderEnd();
  } else {
    c.position = c.delay + c.Span();
    c.RenderAt(c.Span());
  }
  c.completing = false;
  if (!c.killed && !c.completed) Finish(c);
}

void TweenManager::Kill(detail::TweenCore& c, bool complete) {
  if (c.killed) return;
  if (complete) {
    Complete(c);
    if (c.killed) return;
  }
  c.killed = true;
  c.playing = false;
  c.ForEachChild([this](detail::TweenCore& child) { Kill(child); });
  Release(c);
  Call(c.onKill);
}

void TweenManager::Release(detail::TweenCore& c) {
  // The handle goes dead at once; the tween itself waits for the end of the phase.
  if (auto core = slots_.Remove({c.id.index, c.id.generation})) graveyard_.push_back(std::move(*core));
}

void TweenManager::Restart(detail::TweenCore& c) {
  if (c.killed || c.parent) return;
  c.Rewind();
  c.position = 0;
  c.completed = false;
  c.playing = true;
  // Like a new tween: progress 0 in this frame's tween phase, time from the next.
  c.begun = false;
  c.createdFrame = runtime_.GetTime().frameCount;
}

void TweenManager::Rewind(detail::TweenCore& c) {
  if (c.killed || c.parent) return;
  c.Rewind();
  c.position = 0;
  c.completed = false;
  c.playing = false;
}

int TweenManager::KillTweensOf(ObjectId target, bool complete) {
  if (target.IsNull()) return 0;
  std::vector<TweenId> doomed;
  for (const detail::TweenCore* c : order_)
    if (!c->killed && !c->parent && c->Involves(target)) doomed.push_back(c->id);
  int killed = 0;
  for (TweenId id : doomed) {
    // An earlier kill's callbacks may have taken this one already.
    if (detail::TweenCore* c = Resolve(id)) {
      Kill(*c, complete);
      ++killed;
    }
  }
  return killed;
}

void TweenManager::KillAll(bool complete) {
  std::vector<TweenId> all;
  for (const detail::TweenCore* c : order_)
    if (!c->killed && !c->parent) all.push_back(c->id);
  for (TweenId id : all)
    if (detail::TweenCore* c = Resolve(id)) Kill(*c, complete);
}

}  // namespace fw
