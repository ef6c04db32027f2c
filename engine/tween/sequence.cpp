#include "engine/tween/sequence.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_manager.h"

namespace fw {

namespace detail {
namespace {

class SequenceCore final : public TweenCore {
 public:
  struct Item {
    double start = 0;
    TweenCore* child = nullptr;     // null: a call
    std::function<void()> call;
    double span = 0;                // the child's loops, delay excluded
    double pos = -1;                // where the child was last shown; -1: not reached yet
  };

  SequenceCore() { ease = Ease::Linear; }

  double LoopDuration() const override { return length_; }
  bool IsSequence() const override { return true; }

  void Add(Item item) {
    // Stable by start time: what was placed first at the same time runs first.
    auto pos = std::upper_bound(items_.begin(), items_.end(), item.start,
                                [](double t, const Item& i) { return t < i.start; });
    length_ = std::max(length_, item.start + item.span);
    items_.insert(pos, std::move(item));
  }
  void Extend(double seconds) { length_ += seconds; }
  void Shift(double seconds) {
    for (Item& i : items_) i.start += seconds;
    lastPlaced_ += seconds;
    length_ += seconds;
  }
  double Length() const { return length_; }
  double LastPlaced() const { return lastPlaced_; }
  void SetLastPlaced(double t) { lastPlaced_ = t; }

  void RenderAt(double q) override {
    started = true;
    const uint64_t serial = ++serial_;
    if (std::isinf(length_)) {  // holds an endless tween: one pass that never ends
      Begin();
      Goto(q, true, serial);
      return;
    }
    const double d = length_;
    if (d <= 0) {
      RenderLoop(Endless() ? 0 : loops - 1, 1, serial);
    } else if (!Endless() && q >= d * loops) {
      RenderLoop(loops - 1, 1, serial);
    } else {
      const double k = std::floor(q / d);
      RenderLoop(static_cast<int64_t>(k), std::clamp((q - k * d) / d, 0.0, 1.0), serial);
    }
  }

  void RenderEnd() override {
    started = true;
    const uint64_t serial = ++serial_;
    Begin();
    if (!std::isinf(length_)) {
      // Endless loops: the end of the next forward pass.
      int64_t k = std::max<int64_t>(loop_, 0);
      if (loopType == LoopType::Yoyo && (k & 1)) ++k;
      RenderLoop(k, 1, serial);
      return;
    }
    for (Item& i : items_) {
      if (!i.child) {
        if (i.start > cur_) {
          cur_ = i.start;
          Call(i.call);
        }
      } else if (i.pos < i.span) {
        i.pos = i.span;
        i.child->RenderEnd();
        if (Moved(serial)) return;
        Call(i.child->onUpdate);
        if (Moved(serial)) return;
        Call(i.child->onComplete);
      }
      if (Moved(serial)) return;
    }
    cur_ = length_;
  }

  void Rewind() override {
    ++serial_;
    for (size_t n = items_.size(); n-- > 0;) {
      Item& i = items_[n];
      if (i.child && i.pos >= 0) i.child->Rewind();
      i.pos = -1;
    }
    loop_ = -1;
    cur_ = -1;
  }

  bool TargetsAlive() const override {
    if (!TweenCore::TargetsAlive()) return false;
    for (const Item& i : items_)
      if (i.child && !i.child->TargetsAlive()) return false;
    return true;
  }

  bool Involves(ObjectId object) const override {
    if (TweenCore::Involves(object)) return true;
    for (const Item& i : items_)
      if (i.child && i.child->Involves(object)) return true;
    return false;
  }

  void ForEachChild(const std::function<void(TweenCore&)>& fn) override {
    for (Item& i : items_)
      if (i.child) fn(*i.child);
  }

 private:
  void Begin() {
    if (loop_ < 0) {
      loop_ = 0;
      cur_ = -1;
    }
  }

  // A callback killed the sequence or moved it (Complete, Restart, Rewind...): whatever
  // was under way is over, the newer move has done the work.
  bool Moved(uint64_t serial) const { return killed || serial != serial_; }

  // Where in the timeline loop `loop` is at `fraction` of its time.
  double PlayTime(int64_t loop, double fraction) const {
    if (loopType == LoopType::Yoyo && (loop & 1)) fraction = 1 - fraction;
    // Linear stays in double, so calls land on the frame their time is reached.
    if (ease != Ease::Linear) fraction = ApplyEase(ease, static_cast<float>(fraction));
    return std::clamp(fraction, 0.0, 1.0) * length_;
  }

  void RenderLoop(int64_t loop, double fraction, uint64_t serial) {
    Begin();
    const bool yoyo = loopType == LoopType::Yoyo;
    while (loop_ < loop) {
      Goto(PlayTime(loop_, 1), true, serial);
      if (Moved(serial)) return;
      ++loop_;
      if (!yoyo) {
        Goto(0, false, serial);
        cur_ = -1;  // calls at 0 run again in the new loop
      }
    }
    while (loop_ > loop) {  // a parent sequence playing backwards
      Goto(PlayTime(loop_, 0), true, serial);
      if (Moved(serial)) return;
      --loop_;
      if (!yoyo) Goto(length_, false, serial);
    }
    Goto(PlayTime(loop, fraction), true, serial);
  }

  // Moves the play head to t, showing every tween it passes in timeline order (reverse
  // order going back, so the earliest tween of a value has the last word at the start).
  // The head is kept at each call's time while it runs, so a call that moves the
  // sequence again carries on from there.
  void Goto(double t, bool fire, uint64_t serial) {
    const double prev = cur_;
    if (t >= prev) {
      for (Item& i : items_) {
        if (i.start > t) break;
        if (!i.child) {
          if (fire && i.start > prev) {
            cur_ = i.start;
            Call(i.call);
            if (Moved(serial)) return;
          }
          continue;
        }
        if (i.pos >= i.span) continue;
        const double local = std::min(t - i.start, i.span);
        const bool ends = local >= i.span;
        i.pos = local;
        i.child->RenderAt(local);
        if (Moved(serial)) return;
        Call(i.child->onUpdate);
        if (Moved(serial)) return;
        if (ends && fire) {
          Call(i.child->onComplete);
          if (Moved(serial)) return;
        }
      }
    } else {
      for (size_t n = items_.size(); n-- > 0;) {
        Item& i = items_[n];
        if (!i.child) {
          if (fire && i.start >= t && i.start < prev) {
            cur_ = i.start;
            Call(i.call);
            if (Moved(serial)) return;
          }
          continue;
        }
        if (i.pos < 0) continue;
        if (t < i.start) {
          // Back before it began: its start values, and it is reached anew going forward.
          const bool shown = i.pos > 0 || i.span <= 0;
          i.pos = -1;
          if (!shown) continue;
          if (i.span <= 0) {
            i.child->Rewind();
          } else {
            i.child->RenderAt(0);
          }
        } else {
          const double local = t - i.start;
          if (i.pos <= local) continue;
          i.pos = local;
          i.child->RenderAt(local);
        }
        if (Moved(serial)) return;
        Call(i.child->onUpdate);
        if (Moved(serial)) return;
      }
    }
    cur_ = t;
  }

  std::vector<Item> items_;
  double length_ = 0;
  double lastPlaced_ = 0;
  int64_t loop_ = -1;  // -1: not begun
  double cur_ = -1;    // play head within the loop; -1: before the start
  uint64_t serial_ = 0;  // bumped by every outside move of the play head
};

SequenceCore* FindOpenSequence(TweenId id, std::string_view op) {
  Runtime* rt = Runtime::CurrentOrNull();
  TweenManager* m = rt ? rt->Find<TweenManager>() : nullptr;
  TweenCore* c = m ? m->Resolve(id) : nullptr;
  if (!c || !c->IsSequence()) return nullptr;  // a dead handle is inert
  if (c->begun || c->started) {
    LogError(fmt::format("Sequence.{}: the sequence has already begun; fill it in the frame it is made", op));
    return nullptr;
  }
  if (c->parent) {
    LogError(fmt::format("Sequence.{}: the sequence is inside another one; fill it before placing it", op));
    return nullptr;
  }
  return static_cast<SequenceCore*>(c);
}

// Places tween at `at`; false (and an error line) when it cannot go there.
bool Place(SequenceCore& seq, Tween tween, double at, std::string_view op) {
  TweenManager& m = Runtime::Current().Get<TweenManager>();
  TweenCore* child = m.Resolve(tween.Id());
  if (!child) {
    LogError(fmt::format("Sequence.{}: the tween is not alive", op));
    return false;
  }
  for (const TweenCore* s = &seq; s; s = s->parent) {
    if (s == child) {
      LogError(fmt::format("Sequence.{}: a sequence cannot hold itself", op));
      return false;
    }
  }
  if (child->parent) {
    LogError(fmt::format("Sequence.{}: the tween is already in a sequence", op));
    return false;
  }
  if (child->begun || child->started || child->completed) {
    LogError(fmt::format("Sequence.{}: the tween is already running on its own; a sequence takes new tweens", op));
    return false;
  }
  child->parent = &seq;
  SequenceCore::Item item;
  item.start = at + child->delay;
  item.child = child;
  item.span = child->Span();
  seq.Add(std::move(item));
  seq.SetLastPlaced(at);
  return true;
}

}  // namespace
}  // namespace detail

Sequence Sequence::Create() { return Sequence(detail::AddTween(std::make_unique<detail::SequenceCore>())); }

Sequence& Sequence::Append(Tween tween) {
  if (auto* s = detail::FindOpenSequence(id_, "Append")) detail::Place(*s, tween, s->Length(), "Append");
  return *this;
}

Sequence& Sequence::Join(Tween tween) {
  if (auto* s = detail::FindOpenSequence(id_, "Join")) detail::Place(*s, tween, s->LastPlaced(), "Join");
  return *this;
}

Sequence& Sequence::Insert(float atTime, Tween tween) {
  if (auto* s = detail::FindOpenSequence(id_, "Insert")) detail::Place(*s, tween, std::max(atTime, 0.0f), "Insert");
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* s = detail::FindOpenSequence(id_, "AppendCallback")) {
    detail::SequenceCore::Item item;
    item.start = s->Length();
    item.call = std::move(fn);
    s->Add(std::move(item));
  }
  return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
  if (auto* s = detail::FindOpenSequence(id_, "InsertCallback")) {
    detail::SequenceCore::Item item;
    item.start = std::max(atTime, 0.0f);
    item.call = std::move(fn);
    s->Add(std::move(item));
  }
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto* s = detail::FindOpenSequence(id_, "AppendInterval")) s->Extend(std::max(seconds, 0.0f));
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto* s = detail::FindOpenSequence(id_, "PrependInterval")) s->Shift(std::max(seconds, 0.0f));
  return *this;
}

}  // namespace fw
