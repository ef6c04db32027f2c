// The mission's countdown. Each frame it shows the seconds left on the in-game panel
// (rounded to the nearest whole number, halves to the even one) and counts down by
// the frame's game time, so a pause holds it; at 0 the mission is lost. Once a result
// panel is up it stops.
#pragma once

#include <string>

#include "engine/core/component.h"

namespace fareway {

class TimeScript : public fw::Component {
 public:
  float time = 100;  // seconds left; a pickup adds to it

  void Back();  // the mission is lost

  // "Time:" (or "时间:") and the seconds as shown: 2.5 shows 2, 3.5 shows 4.
  static std::string TimeLabel(float seconds);

 protected:
  void Update() override;
};

}  // namespace fareway
