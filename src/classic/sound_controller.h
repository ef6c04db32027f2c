// The classic flow's sound switch: child 0 is the sound-on mark, child 1 the muted
// mark. "vol" (1 = muted) mutes the whole game's output while the flow runs; the
// flow puts the hub's own volume back when it is left (RestoreHubVolume).
#pragma once

#include "engine/core/component.h"

namespace fareway {

class SoundController : public fw::Component {
 public:
  void OnButton();
  void OffButton();
  // The switch's tap: on when muted, off otherwise.
  void Switch();

  // The output volume the hub's settings hold: silent when they turned music and
  // sound off, full otherwise.
  static void RestoreHubVolume();

 protected:
  void Start() override;

 private:
  void Marks(bool muted);
};

}  // namespace fareway
