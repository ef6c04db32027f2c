// Who has stopped the game clock. Screens that freeze the game behind them (the
// pause panel, the host's offers) each hold a stop; the first stop takes note of
// the time scale it found and sets 0, and the clock gets that scale back only when
// the last stop is gone. So an offer over the pause panel leaves the ride paused,
// and closing one of two offers does not run the game under the other.
//
// A holder destroyed without letting go no longer counts.
#pragma once

#include "engine/core/component.h"

namespace fareway {

class TimeStops {
 public:
  static void Stop(const fw::Component& holder);
  // Nothing when holder holds no stop.
  static void Resume(const fw::Component& holder);
  static bool IsStopped();
};

}  // namespace fareway
