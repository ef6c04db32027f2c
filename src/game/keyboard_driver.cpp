/*
 * Reads the input once per update and turns it into relay values and pause or resume clicks. Drive
 * yields to the panel's buttons and uses keysDrive_ to remember whether the keys wrote last;
 * PauseKey is separate, so Escape works even without a relay.
 */
#include "game/keyboard_driver.h"

#include <algorithm>

#include "core/ui_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/scene/reflect.h"
#include "engine/scene/runtime.h"
#include "engine/ui/ui_system.h"
#include "engine/vehicle/vehicle_input_relay.h"
#include "game/game_panel.h"
#include "game/pause_panel.h"

namespace fareway {

namespace {

GamePanel* InGamePanel() { return dynamic_cast<GamePanel*>(UIManager::Instance().FindPanel("GamePanel")); }

}  // namespace

void KeyboardDriver::Update() {
  Drive();
  PauseKey();
}

void KeyboardDriver::Drive() {
  fw::VehicleInputRelay* r = relay.Get();
  if (!r) return;
  const GamePanel* panel = InGamePanel();
  if (panel && panel->ControlsHeld()) {
    // Cleared so that idle keys write nothing after the finger lifts.
    keysDrive_ = false;  // the finger's press already wrote all three controls
    return;
  }
  const fw::Input& input = fw::GetInput();
  const float vertical = input.GetAxis("Vertical");
  // One axis feeds two controls: 0.6 gives throttle 0.6 and brake 0, -0.4 gives throttle 0 and
  // brake 0.4.
  const float throttle = std::max(vertical, 0.0f);
  const float brake = input.GetKey(fw::Key::Space) ? 1.0f : std::max(-vertical, 0.0f);
  const float steer = input.GetAxis("Horizontal");
  const bool any = throttle != 0 || brake != 0 || steer != 0;
  // On the frame of letting go, any is false but keysDrive_ is still true, so the zeros below are
  // written once.
  if (!any && !keysDrive_) return;
  r->SetThrottle(throttle);
  r->SetBrake(brake);
  r->SetSteer(steer);
  keysDrive_ = any;
}

void KeyboardDriver::PauseKey() {
  if (!fw::GetInput().GetKeyDown(fw::Key::Escape)) return;
  auto* pause = dynamic_cast<PausePanel*>(UIManager::Instance().FindPanel("PausePanel"));
  // A pause panel that is already fading out does not count as paused.
  const bool paused = pause && pause->GetGameObject()->ActiveInHierarchy() && !pause->IsHiding();
  fw::Component* control = nullptr;
  if (paused) control = pause->resumeBtn.Get();
  else if (const GamePanel* panel = InGamePanel()) control = panel->pauseBtn.Get();
  if (!control) return;  // the panel already said which control it lacks
  if (auto refused = fw::GetUi().Click(control->GetGameObject())) fw::LogInfo("Esc: " + *refused);
}

FW_REGISTER_COMPONENT(KeyboardDriver, fw::Component) { t.Field("relay", &KeyboardDriver::relay); }

}  // namespace fareway
