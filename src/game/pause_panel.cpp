/*
 * Connects the three buttons to their actions and ties the clock stop and the host's pause and
 * in-game notices to showing and hiding the panel.
 */
#include "game/pause_panel.h"

#include "core/panel_controls.h"
#include "core/time_stops.h"
#include "core/ui_manager.h"
#include "engine/scene/reflect.h"
#include "game/ride_actions.h"
#include "host/ad_show.h"

namespace fareway {

void PausePanel::Init() {
  OnClick(restartBtn, this, &PausePanel::Restart);
  OnClick(homeBtn, this, &PausePanel::GoHome);
  OnClick(resumeBtn, this, &PausePanel::Resume);
}

void PausePanel::ShowPanel() {
  BasePanel::ShowPanel();
  // Stop and Resume both name this panel as the holder, so hiding it gives back its own stop only.
  TimeStops::Stop(*this);
  AdShow::AdPause();
}

void PausePanel::HidePanel(std::function<void()> cellBack) {
  BasePanel::HidePanel(std::move(cellBack));
  TimeStops::Resume(*this);  // an offer still open keeps the game stopped
  AdShow::AdInGame();
}

void PausePanel::Restart() { RestartRide(*this); }

void PausePanel::GoHome() { LeaveRideForHome(*this); }

// Leaves the clock alone here; letting go of it is the work of HidePanel above.
void PausePanel::Resume() { UIManager::Instance().HidePanel<PausePanel>(); }

FW_REGISTER_COMPONENT(PausePanel, BasePanel) {
  t.Field("restartBtn", &PausePanel::restartBtn)
      .Field("homeBtn", &PausePanel::homeBtn)
      .Field("resumeBtn", &PausePanel::resumeBtn);
}

}  // namespace fareway
