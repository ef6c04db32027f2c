// The keyboard's and a gamepad's part in a ride, read from the engine's input each
// frame, the same with a window or without: "Vertical" up is the gas, down (or
// Space) the brake, "Horizontal" the steering, written to the scene's input relay;
// Escape does what the pause button does, and with the pause panel up what its
// resume button does (as a tap would: a control that is covered refuses it).
//
// One controller at a time writes the relay. While a finger holds any of the
// in-game panel's pedals or steering buttons, they do and the keys are ignored.
// Otherwise the keys take the relay from the frame they hold anything (throttle,
// brake and steering all three, every frame) until the frame they let go, when
// they set all three back to 0 and hand it back. So a finger always wins, and keys
// nobody touches never overwrite what a finger left.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace fw {
class VehicleInputRelay;
}  // namespace fw

namespace fareway {

class KeyboardDriver : public fw::Component {
 public:
  fw::Ref<fw::VehicleInputRelay> relay;

  bool KeysDrive() const { return keysDrive_; }  // the keys hold the relay now

 protected:
  void Update() override;

 private:
  void Drive();
  void PauseKey();

  bool keysDrive_ = false;
};

}  // namespace fareway
