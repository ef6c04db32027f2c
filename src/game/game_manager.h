// Chooses the ride: at scene start one of the five pickup stops, at the pickup one of
// the five drop stops, which the pointer then shows. Every stop starts hidden.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fareway {

class GameManager : public fw::Component {
 public:
  fw::Ref<fw::GameObject> _Pickup_Stops;  // children 0..4 are the pickup stops
  fw::Ref<fw::GameObject> _Drop_Stops;    // children 0..4 are the drop stops
  int _Station_Pickup_Flag = 0;
  int _Station_Drop_Flag = 0;

  // Draws the drop stop, shows it and turns the pointer to it.
  void Set_Drop_Stop();

  static constexpr int kStops = 5;

 protected:
  void Start() override;
};

}  // namespace fareway
