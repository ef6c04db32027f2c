/*
 * Maps a tween's play time to the value it shows, and carries handle calls to the tween they name.
 * Rendering goes from RenderAt, RenderEnd or Rewind into Show, which takes the start values the
 * first time and then applies the eased progress. Each handle method looks its id up in the
 * current runtime's manager again, so a dead id or a missing runtime ends in a null and the call
 * does nothing. Playback control and timing go through FindFree, which refuses tweens inside a
 * sequence.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace fw {

namespace detail {

// Splits q into a loop index and a fraction of that loop. With d = 2 and 3 loops, q = 5 gives loop
// 2 at 0.5. q = 6 is caught by the end check, since the division would give loop 3 at 0, the start
// of a loop that does not exist.
void TweenCore::RenderAt(double q) {
  const double d = LoopDuration();
  // A loop without length goes straight to its end, which also keeps d out of the divisions below.
  if (d <= 0) {
    Show(Endless() ? 0 : loops - 1, 1);
  } else if (!Endless() && q >= d * loops) {
    Show(loops - 1, 1);
  } else {
    const double k = std::floor(q / d);
    Show(static_cast<int64_t>(k), std::clamp((q - k * d) / d, 0.0, 1.0));
  }
}

void TweenCore::RenderEnd() { Show(Endless() ? 0 : loops - 1, 1); }

void TweenCore::Rewind() {
  // Before the first Show there is nothing to go back to, and showing 0 here would take the start
  // values too early.
  if (started) Show(0, 0);
}

void TweenCore::Show(int64_t loop, double fraction) {
  if (!started) {
    started = true;
    Capture();
  }
  if (loopType == LoopType::Yoyo && (loop & 1)) fraction = 1 - fraction;
  float progress = ApplyEase(ease, static_cast<float>(fraction));
  // Progress past 1 extends the range: from 0 to 10, loop 2 at progress 0.5 becomes 2.5 and shows
  // 25.
  if (loopType == LoopType::Incremental) progress += static_cast<float>(loop);
  Apply(progress);
}

TweenId AddTween(std::unique_ptr<TweenCore> core) {
  return Runtime::Current().Get<TweenManager>().Add(std::move(core));
}

namespace {

TweenManager* Manager() {
  Runtime* rt = Runtime::CurrentOrNull();
  return rt ? rt->Find<TweenManager>() : nullptr;
}

TweenCore* Find(TweenId id) {
  TweenManager* m = Manager();
  return m ? m->Resolve(id) : nullptr;
}

// Timing and control belong to the sequence once a tween is inside one.
TweenCore* FindFree(TweenId id, std::string_view what) {
  TweenCore* c = Find(id);
  if (c && c->parent) {
    LogError(fmt::format("tween: {} ignored on a tween inside a sequence; set it before appending, "
                         "or use the sequence",
                         what));
    return nullptr;
  }
  return c;
}

// A tween inside a sequence plays and finishes with it.
const TweenCore* Root(const TweenCore* c) {
  while (c && c->parent) c = c->parent;
  return c;
}

}  // namespace

bool TweenHandleBase::IsActive() const { return Find(id_) != nullptr; }

bool TweenHandleBase::IsPlaying() const {
  // The flags are read from the outermost sequence, as a child's own do not say whether it is
  // advancing.
  const TweenCore* c = Root(Find(id_));
  return c && c->playing && !c->completed;
}

bool TweenHandleBase::IsComplete() const {
  const TweenCore* c = Root(Find(id_));
  return c && c->completed;
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
  const TweenCore* c = Find(id_);
  if (!c) return 0;
  // During the delay the difference is negative, so it reads as 0.
  const double q = std::clamp(c->position - c->delay, 0.0, c->Span());
  if (includeLoops) return static_cast<float>(q);
  const double d = c->LoopDuration();
  if (d <= 0 || std::isinf(d)) return static_cast<float>(q);
  // At the end q is a whole number of loops and the remainder below would give 0 instead of a full
  // loop.
  if (c->completed) return static_cast<float>(d);
  return static_cast<float>(q - std::floor(q / d) * d);
}

float TweenHandleBase::Duration(bool includeLoops) const {
  const TweenCore* c = Find(id_);
  if (!c) return 0;
  return static_cast<float>(includeLoops ? c->Span() : c->LoopDuration());
}

void TweenHandleBase::Kill(bool complete) {
  if (TweenCore* c = FindFree(id_, "Kill")) Manager()->Kill(*c, complete);
}

void TweenHandleBase::Complete() {
  if (TweenCore* c = FindFree(id_, "Complete")) Manager()->Complete(*c);
}

void TweenHandleBase::Restart() {
  if (TweenCore* c = FindFree(id_, "Restart")) Manager()->Restart(*c);
}

void TweenHandleBase::Rewind() {
  if (TweenCore* c = FindFree(id_, "Rewind")) Manager()->Rewind(*c);
}

void TweenHandleBase::DoSetEase(Ease ease) {
  if (TweenCore* c = Find(id_)) c->ease = ease;
}

void TweenHandleBase::DoSetLoops(int count, LoopType type) {
  TweenCore* c = FindFree(id_, "SetLoops");
  if (!c) return;
  if (c->begun || c->started) {
    LogError("tween: SetLoops ignored on a tween that is already running");
    return;
  }
  // Any negative count means endless, and 0 becomes one loop.
  c->loops = count < 0 ? -1 : std::max(count, 1);
  c->loopType = type;
}

void TweenHandleBase::DoSetRealTime(bool realTime) {
  if (TweenCore* c = FindFree(id_, "SetRealTime")) c->realTime = realTime;
}

void TweenHandleBase::DoSetDelay(float seconds) {
  TweenCore* c = FindFree(id_, "SetDelay");
  if (!c) return;
  if (c->begun || c->started) {
    LogError("tween: SetDelay ignored on a tween that is already running");
    return;
  }
  c->delay = std::max(seconds, 0.0f);
}

void TweenHandleBase::DoSetAutoKill(bool autoKill) {
  if (TweenCore* c = FindFree(id_, "SetAutoKill")) c->autoKill = autoKill;
}

void TweenHandleBase::DoSetTarget(const Object* target) {
  if (TweenCore* c = Find(id_)) c->target = target ? target->Id() : ObjectId{};
}

void TweenHandleBase::DoOnUpdate(std::function<void()> fn) {
  if (TweenCore* c = Find(id_)) c->onUpdate = std::move(fn);
}

void TweenHandleBase::DoOnComplete(std::function<void()> fn) {
  if (TweenCore* c = Find(id_)) c->onComplete = std::move(fn);
}

void TweenHandleBase::DoOnKill(std::function<void()> fn) {
  if (TweenCore* c = Find(id_)) c->onKill = std::move(fn);
}

void TweenHandleBase::DoPause() {
  if (TweenCore* c = FindFree(id_, "Pause")) c->playing = false;
}

void TweenHandleBase::DoPlay() {
  // A completed tween stays stopped; Restart plays it again.
  if (TweenCore* c = FindFree(id_, "Play"); c && !c->completed) c->playing = true;
}

}  // namespace detail

}  // namespace fw
