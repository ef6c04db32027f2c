// The in-game panel: the remaining time (the mission timer writes it), the pause
// button, and the press-and-hold pedals and steering buttons that write the scene's
// input relay. A value stays in the relay until the next press or release, and a
// release always sets its control back to 0, even with the other steering button
// still held. Every press and release writes all three controls as the buttons
// hold them, so a finger takes the relay whole from the keys (KeyboardDriver). It
// appears and goes at once, without the panels' entrance. The ride's guide and
// messages (RideHud writes them) live here too.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "core/game_button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace fw {
class VehicleInputRelay;
}

namespace fareway {

class GameScene;

class GamePanel : public BasePanel {
 public:
  fw::Ref<GameButton> pauseBtn;
  fw::Ref<GameButton> accelBtn;
  fw::Ref<GameButton> brakeBtn;
  fw::Ref<GameButton> leftBtn;
  fw::Ref<GameButton> rightBtn;
  fw::Ref<GameScene> gameScene;
  fw::Ref<fw::Text> timeText;
  // The guide: an arrow turned toward the stop to drive to, its distance, which stop.
  fw::Ref<fw::Image> navArrow;
  fw::Ref<fw::Text> navDistance;
  fw::Ref<fw::Text> navTarget;
  fw::Ref<fw::Text> bonusText;         // the time a pickup adds, beside the timer
  fw::Ref<fw::GameObject> stopStatus;  // what happens at a stop, while the car is held
  fw::Ref<fw::Image> stopRing;         // fills over the hold
  fw::Ref<fw::Text> stopText;
  fw::Ref<fw::GameObject> turnBack;     // near the edge of the city
  fw::Ref<fw::GameObject> reverseHint;  // the car is stuck against something

  void Init() override;
  void ShowPanel() override;
  void HidePanel(std::function<void()> cellBack) override;

  // A finger is on one of the pedals or steering buttons.
  bool ControlsHeld() const { return held_ != 0; }

 private:
  enum class DriveButton : unsigned { Accel, Brake, Left, Right };

  fw::VehicleInputRelay* Relay() const;  // null (with an error line) when the scene has none
  void Finger(DriveButton button, float value, bool down);

  unsigned held_ = 0;  // a bit per DriveButton
  float throttle_ = 0, brake_ = 0, steer_ = 0;
};

}  // namespace fareway
