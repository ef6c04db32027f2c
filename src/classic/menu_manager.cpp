/*
 * Handles two menu taps, each handing a scene name to the shared overlay loader.
 */
#include "classic/menu_manager.h"

#include "classic/classic_flow.h"
#include "classic/sound_controller.h"
#include "core/panel_controls.h"
#include "engine/scene/reflect.h"

namespace fareway {

void MenuManager::Play_Button() {
  classic::LoadBehindOverlay(_Loading, "Garage");
  PlayButtonSound();
}

void MenuManager::Game_Quit() {
  PlayButtonSound();
  // A false result ends the method here, so the flow's own volume stays in force while the menu is
  // still up.
  if (!classic::LoadBehindOverlay(_Loading, "LoadHomeScene")) return;
  SoundController::RestoreHubVolume();
}

FW_REGISTER_COMPONENT(MenuManager, fw::Component) {
  t.Field("_Loading", &MenuManager::_Loading)
      .Method("Play_Button", &MenuManager::Play_Button)
      .Method("Game_Quit", &MenuManager::Game_Quit);
}

}  // namespace fareway
