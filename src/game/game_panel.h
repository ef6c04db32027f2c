// The in-game panel: the remaining time (the mission timer writes it), the pause
// button, and the press-and-hold pedals and steering buttons that write the scene's
// input relay. A value stays in the relay until the next press or release, and a
// release always sets its control back to 0, even with the other steering button
// still held. Every press and release writes all three controls as the buttons
// hold them, so a finger takes the relay whole from the keys (KeyboardDriver). It
// appears and goes at once, without the panels' entrance.
#pragma once

#include <functional>

#include "core/base_panel.h"
#include "core/game_button.h"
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
