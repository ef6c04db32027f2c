// A timeline of tweens and calls, itself a tween (loops, clock, delay, callbacks,
// kill). Tweens placed in a sequence stop running on their own: the sequence drives
// them on its clock, and each takes its start values when the sequence reaches it.
//
//   auto seq = fw::Sequence::Create().SetRealTime();
//   seq.Append(fw::DoScale(frame, 1.5f, 0.1f))
//      .Append(fw::DoScale(frame, 0.8f, 0.12f))
//      .Join(fw::DoLocalMoveY(frame, 10, 0.12f))
//      .AppendCallback([] { ... });
//
// A sequence is filled in the frame it is made; once it has begun (its first tween
// phase) nothing more can be added. Its ease maps its own time and is Linear by
// default, so the pieces keep their timing. A Yoyo sequence plays backwards on odd
// loops (calls fire in both directions); Incremental acts as Restart.
#pragma once

#include <functional>

#include "engine/tween/tween.h"

namespace fw {

class Sequence : public detail::TweenControls<Sequence> {
 public:
  Sequence() = default;
  static Sequence Create();

  // At the end of the timeline.
  Sequence& Append(Tween tween);
  // At the start of the tween placed last (Append, Join or Insert).
  Sequence& Join(Tween tween);
  // At atTime seconds from the start.
  Sequence& Insert(float atTime, Tween tween);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& InsertCallback(float atTime, std::function<void()> fn);
  Sequence& AppendInterval(float seconds);
  // Moves everything placed so far later by seconds.
  Sequence& PrependInterval(float seconds);

  // A sequence is a tween: it can be nested, kept or compared as one.
  operator Tween() const { return Tween(id_); }

 private:
  explicit Sequence(TweenId id) : TweenControls(id) {}
};

}  // namespace fw
