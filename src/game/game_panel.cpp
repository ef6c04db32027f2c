/*
 * Turns presses on the in-game buttons into throttle, brake and steering values for the scene's
 * input relay. Init finds the GameScene and attaches a press and a release listener to each
 * driving button; both end in Finger, which updates the panel's own record of what is held and
 * then writes the relay. The pause button opens the PausePanel instead. A missing button or relay
 * is logged, and the other controls go on working.
 */
#include "game/game_panel.h"

#include <string>

#include "core/bk_music.h"
#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "game/game_scene.h"
#include "game/pause_panel.h"

namespace fareway {

namespace {

// Every press and release sounds like a button, after its action.
void On(fw::Event& slot, fw::Ref<GamePanel> panel, std::function<void(GamePanel&)> action) {
  // The listener holds a Ref, so once the panel is gone the action is skipped, though the sound
  // still plays.
  slot.AddListener([panel, action = std::move(action)] {
    if (GamePanel* p = panel.Get()) action(*p);
    BKMusic::Instance().PlaySound("Sounds/Button");
  });
}

GameButton* Checked(const fw::Ref<GameButton>& button, const char* field) {
  GameButton* b = button.Get();
  if (!b) fw::LogError(std::string("GamePanel: ") + field + " is not set; that control does nothing");
  return b;
}

}  // namespace

fw::VehicleInputRelay* GamePanel::Relay() const {
  GameScene* scene = gameScene.Get();
  // Looked up on each press or release, so a relay set on the scene later is picked up.
  fw::VehicleInputRelay* relay = scene ? scene->control.Get() : nullptr;
  if (!relay) fw::LogError("GamePanel: the game scene has no input relay (GameScene.control); the press is lost");
  return relay;
}

void GamePanel::Finger(DriveButton button, float value, bool down) {
  // Accel is bit 1, Brake 2, Left 4 and Right 8. With both steering buttons down held_ is 12;
  // letting go of Left leaves 8, so ControlsHeld stays true.
  const unsigned bit = 1u << static_cast<unsigned>(button);
  held_ = down ? held_ | bit : held_ & ~bit;
  // Left and Right share steer_, so the latest event wins: Left then Right goes from -1 to 1.
  float& control = button == DriveButton::Accel ? throttle_ : button == DriveButton::Brake ? brake_ : steer_;
  control = value;
  // All three, so nothing the keys held before the finger came stays in force.
  if (fw::VehicleInputRelay* r = Relay()) {
    r->SetThrottle(throttle_);
    r->SetBrake(brake_);
    r->SetSteer(steer_);
  }
}

void GamePanel::Init() {
  gameScene = fw::FindObjectOfType<GameScene>();
  if (!gameScene) fw::LogError("GamePanel: no GameScene in the scene; the pedals and steering drive nothing");
  const fw::Ref<GamePanel> self(this);
  // Capturing self by reference is fine only because hold is used up within Init; the listeners it
  // adds copy everything they need.
  auto hold = [&self](GameButton* b, DriveButton button, float pressed) {
    On(b->onPointerDown, self, [=](GamePanel& p) { p.Finger(button, pressed, true); });
    On(b->onPointerUp, self, [=](GamePanel& p) { p.Finger(button, 0, false); });
  };
  if (GameButton* b = Checked(pauseBtn, "pauseBtn"))
    On(b->onPointerDown, self, [](GamePanel&) { UIManager::Instance().ShowPanel<PausePanel>(); });
  if (GameButton* b = Checked(accelBtn, "accelBtn")) hold(b, DriveButton::Accel, 1);
  if (GameButton* b = Checked(brakeBtn, "brakeBtn")) hold(b, DriveButton::Brake, 1);
  if (GameButton* b = Checked(leftBtn, "leftBtn")) hold(b, DriveButton::Left, -1);
  if (GameButton* b = Checked(rightBtn, "rightBtn")) hold(b, DriveButton::Right, 1);
}

// The base ShowPanel is not called, which is what skips the entrance.
void GamePanel::ShowPanel() { GetGameObject()->SetActive(true); }

void GamePanel::HidePanel(std::function<void()> cellBack) {
  GetGameObject()->SetActive(false);
  // The fade-out still runs, off screen, so the manager lets the panel go when it ends.
  BasePanel::HidePanel(std::move(cellBack));
}

FW_REGISTER_COMPONENT(GamePanel, BasePanel) {
  t.Field("pauseBtn", &GamePanel::pauseBtn)
      .Field("accelBtn", &GamePanel::accelBtn)
      .Field("brakeBtn", &GamePanel::brakeBtn)
      .Field("leftBtn", &GamePanel::leftBtn)
      .Field("rightBtn", &GamePanel::rightBtn)
      .Field("gameScene", &GamePanel::gameScene)
      .Field("timeText", &GamePanel::timeText)
      .Field("navArrow", &GamePanel::navArrow)
      .Field("navDistance", &GamePanel::navDistance)
      .Field("navTarget", &GamePanel::navTarget)
      .Field("bonusText", &GamePanel::bonusText)
      .Field("stopStatus", &GamePanel::stopStatus)
      .Field("stopRing", &GamePanel::stopRing)
      .Field("stopText", &GamePanel::stopText)
      .Field("turnBack", &GamePanel::turnBack)
      .Field("reverseHint", &GamePanel::reverseHint);
}

}  // namespace fareway
